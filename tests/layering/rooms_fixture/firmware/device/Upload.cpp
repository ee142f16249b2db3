// The device protocol reaching up into the wizard: the rooms check must refuse it.
#include "Upload.h"
#include "../wizard/Steps.h"
