/*
 * Prepares what a device command needs, first the simulation and then the map, and runs the body
 * only when both are in order.
 */
#include "CommandOpening.h"

namespace mapora
{
int withSimulation (const CommandLine& line, const std::function<int (Simulation&)>& body)
{
    Simulation simulation (line);

    if (simulation.getProblem().isNotEmpty())
        return refuse (simulation.getProblem());

    return body (simulation);
}

int withSimulationAndMap (const CommandLine& line, const std::function<int (Simulation&, EditorSession&)>& body)
{
    // A simulation problem returns before the map is read.
    return withSimulation (line, [&] (Simulation& simulation)
    {
        FreshSession session;

        if (auto loaded = loadNamedMap (session, line); loaded.failed())
            return fail (loaded.getErrorMessage());

        return body (simulation, session);
    });
}
}
