#include "Commands.h"
#include "CommandArguments.h"
#include "editor/session/FreshSession.h"
#include <optional>

namespace mapora
{
namespace
{
    constexpr int jogModeCount = 5;

    struct ListRequest
    {
        int control = 0;
        int jogMode = 0;
    };

    // --control N (1-87) and --jog-mode M (0-4, default 0); a message on a usage error.
    std::optional<ListRequest> readRequest (const CommandLine& line, juce::String& problem)
    {
        ListRequest request;
        const auto control = line.value ("--control");
        const auto number = control ? wholeNumber (*control) : std::nullopt;

        if (! number || ! isControlId (*number))
        {
            problem = "--control needs a control id from 1 to " + juce::String (controlCount);
            return std::nullopt;
        }

        request.control = *number;

        if (const auto mode = line.value ("--jog-mode"))
        {
            const auto m = wholeNumber (*mode);

            if (! m || *m >= jogModeCount)
            {
                problem = "--jog-mode needs a jog mode from 0 to 4";
                return std::nullopt;
            }

            request.jogMode = *m;
        }

        return request;
    }

    // Exactly one of FILE and --protocol KEY names the map.
    bool namesOneMap (const CommandLine& line)
    {
        return line.positional.size() == (line.value ("--protocol") ? 0 : 1);
    }

    juce::Result loadForLists (EditorSession& session, const CommandLine& line, int control)
    {
        if (auto loaded = loadNamedMap (session, line); loaded.failed())
            return loaded;

        if (! getControl (session.model().getCurrentMap(), control).isValid())
            return juce::Result::fail ("The map has no control " + juce::String (control));

        return juce::Result::ok();
    }
}

juce::Result loadNamedMap (EditorSession& session, const CommandLine& line)
{
    if (const auto key = line.value ("--protocol"))
    {
        const auto protocol = protocolOfKey (*key);

        if (! protocol)
            return juce::Result::fail ("unknown protocol '" + *key + "' (mackie, logic, pro-tools, usrdef-mcp, usrdef-hui)");

        session.chooseProtocol (*protocol);
        return juce::Result::ok();
    }

    return session.loadFile (argumentFile (line.positional[line.positional.size() - 1]));
}

// The editor's session in the request's jog mode with the map loaded; false, with the reason
// printed, when the map cannot be had.
static bool openForLists (EditorSession& session, const CommandLine& line, const ListRequest& request)
{
    session.setJogMode (request.jogMode);

    if (auto loaded = loadForLists (session, line, request.control); loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return false;
    }

    return true;
}

int runLists (const CommandLine& line)
{
    juce::String problem;
    const auto request = readRequest (line, problem);

    if (! namesOneMap (line) || ! request)
    {
        printError (problem.isEmpty() ? usageOf (line) : problem);
        return usageError;
    }

    FreshSession session;

    if (! openForLists (session, line, *request))
        return operationFailed;

    for (auto id : allValueLists)
    {
        const auto list = session.list (id, request->control);
        printOut (valueListName (id) + "\t" + (list.enabled ? "enabled" : "disabled") + "\t"
                  + juce::String (list.selected) + "\t" + juce::String (list.items.size()));

        for (const auto& item : list.items)
            printOut ("\t" + item);
    }

    return success;
}

int runEdit (const CommandLine& line)
{
    const std::pair<const char*, ValueListId> choices[] { { "--type", ValueListId::type },
                                                          { "--channel", ValueListId::channel },
                                                          { "--number", ValueListId::number } };
    juce::String problem;
    const auto request = readRequest (line, problem);
    std::optional<ValueListId> chosenList;
    std::optional<int> position;

    for (const auto& [option, id] : choices)
    {
        if (const auto text = line.value (option))
        {
            if (chosenList)
                problem = "give exactly one of --type, --channel and --number";

            chosenList = id;
            position = wholeNumber (*text);
        }
    }

    if (problem.isEmpty() && ! chosenList)
        problem = "give exactly one of --type, --channel and --number";

    if (problem.isEmpty() && line.value ("--protocol") && ! line.value ("--output"))
        problem = "--protocol needs --output: the factory map has no file of its own";

    if (! namesOneMap (line) || ! request || problem.isNotEmpty())
    {
        printError (problem.isEmpty() ? usageOf (line) : problem);
        return usageError;
    }

    FreshSession session;

    if (! openForLists (session, line, *request))
        return operationFailed;

    const auto count = session.list (*chosenList, request->control).items.size();

    if (! position || *position >= count)
    {
        printError (valueListName (*chosenList) + " of control " + juce::String (request->control) + " has positions 0 to "
                    + juce::String (count - 1));
        return usageError;
    }

    if (auto chosen = session.choose (*chosenList, request->control, *position); chosen.failed())
    {
        printError (chosen.getErrorMessage());
        return operationFailed;
    }

    const auto output = argumentFile (line.value ("--output").value_or (line.positional[0]));

    if (auto saved = session.model().saveMapping (output); saved.failed())
    {
        printError (saved.getErrorMessage());
        return operationFailed;
    }

    return success;
}
}
