// The wizard includes the device protocol below it: allowed.
#pragma once
#include "../device/Upload.h"
