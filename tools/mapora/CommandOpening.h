#pragma once

#include "Commands.h"
#include "Simulation.h"
#include <functional>

namespace mapora
{
    // The opening of the commands that talk to a device, in one place: the simulated Zelvix the
    // command line asks for (a problem with it, such as --wire-log without --simulate or a wire
    // log that may not be written, is a usage error), then `body`, whose status is the command's.
    int withSimulation (const CommandLine&, const std::function<int (Simulation&)>& body);

    // The same, then an editor session of the command's own with the map the command names loaded
    // as Load File loads it (a map that cannot be had fails the command), then `body`.
    int withSimulationAndMap (const CommandLine&, const std::function<int (Simulation&, EditorSession&)>& body);
}
