// A file that a temporary exception names, for another include of the editor: it is refused, since
// the exception holds for one include alone.
#include "../../editor/Panel.h"
