/*
 * Answers runCatalogue with a fixed message and a failure code.
 */
#include "Commands.h"

namespace mapora
{
    int runCatalogue (const CommandLine&)  { printError ("not available yet"); return operationFailed; }
}
