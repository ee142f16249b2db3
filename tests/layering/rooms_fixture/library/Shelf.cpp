// The library reaching into the editor: the rooms check must refuse it.
#include "Shelf.h"
#include "../editor/Panel.h"
