// An include down to the shell: allowed.
#pragma once
#include "../shell/Base.h"
