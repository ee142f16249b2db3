// An include of the model, and one of a header the build generates (no room): both allowed.
#pragma once
#include "../model/Map.h"
#include "Generated.h"
