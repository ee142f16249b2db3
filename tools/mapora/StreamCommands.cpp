/*
 * Turns a map into MIDI messages, which runStream prints as hex lines and runSend sends to a named
 * port. runStream fills a session of its own and opens no port, while runSend gets its session and
 * simulation from withSimulationAndMap.
 */
#include "CommandArguments.h"
#include "CommandOpening.h"
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "link/WireText.h"

namespace mapora
{
int runStream (const CommandLine& line)
{
    const auto protocolKey = line.value ("--protocol");

    // Exactly one source is allowed: both or neither make the two sides equal. The second test
    // catches --protocol with two files, where the sides differ (true and false).
    if (protocolKey.has_value() == (line.positional.size() == 1) || line.positional.size() > 1)
    {
        printError (usageOf (line));
        return usageError;
    }

    FreshSession session;

    if (protocolKey)
    {
        const auto protocol = protocolOfKey (*protocolKey);

        if (! protocol)
        {
            printError ("mapora stream: unknown protocol '" + *protocolKey
                        + "' (" + protocolKeys() + ")");
            return usageError;
        }

        session.chooseProtocol (*protocol);
    }
    else if (auto result = session.loadFile (argumentFile (line.positional[0])); result.failed())
    {
        printError (result.getErrorMessage());
        return operationFailed;
    }

    auto& model = session.model();
    const auto stream = mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                           mappingstream::productIdentifier);

    juce::String text;
    for (const auto& step : stream.steps)
        for (const auto& message : step.messages)
            text << midiHexLine (message) << "\n";

    // Each message already ends its own line, so a stream without messages prints nothing.
    std::cout << text;
    return success;
}

int runSend (const CommandLine& line)
{
    const auto port = line.value ("--port");

    if (line.positional.size() != 1 || ! port)
        return refuse (usageOf (line));

    return withSimulationAndMap (line, [&port] (Simulation& simulation, EditorSession& session) -> int
    {
        auto& model = session.model();
        model.setDeviceName (*port);
        const auto sent = sendMapping (model);

        // The log is completed before the send's result is looked at, so a failed send still gets
        // its log. If both fail, only the log's problem is reported.
        if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
            return fail (logProblem);

        if (sent.failed())
            return fail (sent.getErrorMessage());

        printOut ("Done!");

        // Without --simulate there are no such lines, and the output ends at "Done!".
        for (const auto& lineOfState : simulation.describeProgramming())
            printOut (lineOfState);

        return success;
    });
}
}
