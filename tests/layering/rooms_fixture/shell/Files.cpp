// The shell reaching up into the model: the rooms check must refuse it.
#include "../model/Map.h"
