#include "Commands.h"
#include "editor/session/FreshSession.h"
#include "HexFormat.h"
#include "Simulation.h"
#include "link/MappingStream.h"

namespace mapora
{
namespace
{
    juce::File argumentFile (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

int runStream (const CommandLine& line)
{
    const auto protocolKey = line.value ("--protocol");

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
                        + "' (mackie, logic, pro-tools, usrdef-mcp, usrdef-hui)");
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
            text << toHexLine (message) << "\n";

    std::cout << text;
    return success;
}

int runSend (const CommandLine& line)
{
    const auto port = line.value ("--port");

    if (line.positional.size() != 1 || ! port)
    {
        printError (usageOf (line));
        return usageError;
    }

    Simulation simulation (line);

    if (simulation.getProblem().isNotEmpty())
    {
        printError (simulation.getProblem());
        return usageError;
    }

    FreshSession session;

    if (auto loaded = session.loadFile (argumentFile (line.positional[0])); loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return operationFailed;
    }

    auto& model = session.model();
    model.setDeviceName (*port);
    const auto sent = model.sendMapping();

    if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
    {
        printError (logProblem);
        return operationFailed;
    }

    if (sent.failed())
    {
        printError (sent.getErrorMessage());
        return operationFailed;
    }

    printOut ("Done!");

    for (const auto& lineOfState : simulation.describeProgramming())
        printOut (lineOfState);

    return success;
}
}
