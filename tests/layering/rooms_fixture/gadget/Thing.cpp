// A folder the table does not place: it is refused until the table gives it its directions.
#include "../shell/Base.h"
