// The network room may include the shell and nothing else: the model is refused.
#include "../shell/Base.h"
#include "../model/Map.h"
