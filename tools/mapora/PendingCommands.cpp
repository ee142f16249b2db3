#include "Commands.h"

namespace mapora
{
    int runPorts (const CommandLine&)      { printError ("not available yet"); return operationFailed; }
    int runIdentify (const CommandLine&)   { printError ("not available yet"); return operationFailed; }
    int runUpgrade (const CommandLine&)    { printError ("not available yet"); return operationFailed; }
    int runCatalogue (const CommandLine&)  { printError ("not available yet"); return operationFailed; }
}
