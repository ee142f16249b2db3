/*
 * Shows the value lists of one control and makes a choice in one of them, going through the same
 * session the editor uses. Both commands read their options first and open a session after that,
 * so a usage error loads no map. openForLists sets the jog mode, loads the map and checks that the
 * control exists; the lists are asked for after that. runLists prints them, while runEdit chooses
 * an item and saves the map. loadNamedMap also serves the commands for many controls.
 */
#include "Commands.h"
#include "CommandArguments.h"
#include "editor/session/FreshSession.h"
#include <optional>

namespace mapora
{
namespace
{
    // Modes run from 0 to one less than this. The message in readRequest spells out "0 to 4" and
    // has to change along with it.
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
        // Nothing both when --control is missing and when its text is no whole number; the two
        // cases get the same message.
        const auto number = control ? wholeNumber (*control) : std::nullopt;

        if (! number || ! isControlId (*number))
        {
            problem = "--control needs a control id from 1 to " + juce::String (controlCount);
            return std::nullopt;
        }

        request.control = *number;

        // Optional: without it the request keeps mode 0. A mode of 4 passes, 5 is refused.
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
        // With --protocol no positional word may remain, without it exactly one must, so giving
        // both or neither is refused.
        return line.positional.size() == (line.value ("--protocol") ? 0 : 1);
    }

    juce::Result loadForLists (EditorSession& session, const CommandLine& line, int control)
    {
        if (auto loaded = loadNamedMap (session, line); loaded.failed())
            return loaded;

        // Possible only after loading, since it is the current map that decides whether the
        // control is there. An id within range can still fail here.
        if (! getControl (session.model().getCurrentMap(), control).isValid())
            return juce::Result::fail ("The map has no control " + juce::String (control));

        return juce::Result::ok();
    }
}

// Expects callers to have checked that a FILE is present when --protocol is not given.
juce::Result loadNamedMap (EditorSession& session, const CommandLine& line)
{
    if (const auto key = line.value ("--protocol"))
    {
        const auto protocol = protocolOfKey (*key);

        // The message lists the valid keys, so the user can correct the line without looking up
        // the help.
        if (! protocol)
            return juce::Result::fail ("unknown protocol '" + *key + "' (" + protocolKeys() + ")");

        session.chooseProtocol (*protocol);
        return juce::Result::ok();
    }

    return session.loadFile (argumentFile (line.positional[line.positional.size() - 1]));
}

// The editor's session in the request's jog mode with the map loaded; false, with the reason
// printed, when the map cannot be had.
static bool openForLists (EditorSession& session, const CommandLine& line, const ListRequest& request)
{
    // The jog mode is state of the session: list and choose are not told the mode, so it has to be
    // set before either is called.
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

    // A message from readRequest wins over the usage line, which is left for a line whose options
    // are fine but which names no map or too many.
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
        // A negative position means that nothing is selected. Otherwise the position is turned
        // into the number the editor shows for it, which is also the number `edit` accepts.
        const auto selected = list.selected < 0 ? juce::String ("none") : juce::String (list.shownNumber (list.selected));
        printOut (valueListLabel (id, session.model().getProtocol()) + "\t" + (list.enabled ? "enabled" : "disabled") + "\t"
                  + selected + "\t" + juce::String (list.items.size()));

        // The leading tab leaves the first field empty, which tells items apart from the heading
        // line of their list.
        for (const auto& item : list.items)
            printOut ("\t" + item);
    }

    return success;
}

namespace
{
    // The one list `edit` chooses in (--type, --channel or --number) and the item given: the
    // number the editor's list shows for it, or its name.
    struct ListChoice
    {
        std::optional<ValueListId> list;
        juce::String item;
    };
}

// A usage problem goes to `problem`: two lists given replace an earlier one, others follow it.
static ListChoice readChoice (const CommandLine& line, juce::String& problem)
{
    // A table, so that the loop in readChoice treats the three options alike.
    const std::pair<const char*, ValueListId> choices[] { { "--type", ValueListId::type },
                                                          { "--channel", ValueListId::channel },
                                                          { "--number", ValueListId::number } };
    ListChoice choice;

    for (const auto& [option, id] : choices)
    {
        if (const auto text = line.value (option))
        {
            // `choice.list` is already set when an earlier option of the table was given too. This
            // overwrites any earlier problem, and the choice then holds the later option, but
            // runEdit stops on the problem before using it.
            if (choice.list)
                problem = "give exactly one of --type, --channel and --number";

            choice.list = id;
            choice.item = *text;
        }
    }

    if (problem.isEmpty() && ! choice.list)
        problem = "give exactly one of --type, --channel and --number";

    // Saving falls back on FILE when --output is missing, and with --protocol there is no FILE to
    // fall back on.
    if (problem.isEmpty() && line.value ("--protocol") && ! line.value ("--output"))
        problem = "--protocol needs --output: the factory map has no file of its own";

    // `list` has a value whenever `problem` is still empty, and chooseAndSave relies on that.
    return choice;
}

// The choice made as the editor's list makes it, and the map saved to OUT (default: FILE).
static int chooseAndSave (EditorSession& session, const CommandLine& line, int control, const ListChoice& choice)
{
    const auto list = session.list (*choice.list, control);
    // Nothing when the item matches no position. For a number such as 200 or -3 the refusal gives
    // just the valid range; for a text such as "Foo" it adds that no single item has that name.
    const auto position = positionNamed (list, choice.item);

    // Named as the editor's label names the list, with the numbers its items show.
    if (! position)
        return refuse (valueListLabel (*choice.list, session.model().getProtocol()) + " of control " + juce::String (control)
                       + " has positions " + juce::String (list.shownNumber (0)) + " to "
                       + juce::String (list.shownNumber (list.items.size() - 1))
                       + (choice.item.trimCharactersAtStart ("-").containsOnly ("0123456789") ? juce::String() : ", and no single item named '" + choice.item + "'"));

    // A failed choice returns before saving, so the output file is not touched.
    if (auto chosen = session.choose (*choice.list, control, *position); chosen.failed())
        return fail (chosen.getErrorMessage());

    // The fallback is evaluated even when --output is given. With --protocol there are no
    // positional words, and juce::StringArray answers an index out of range with an empty string,
    // so this is harmless.
    const auto output = argumentFile (line.value ("--output").value_or (line.positional[0]));

    if (auto saved = session.model().saveMapping (output); saved.failed())
        return fail (saved.getErrorMessage());

    return success;
}

int runEdit (const CommandLine& line)
{
    juce::String problem;
    // Both readers share `problem` and must run in this order: readChoice adds its later checks
    // only if readRequest found nothing wrong.
    const auto request = readRequest (line, problem);
    const auto choice = readChoice (line, problem);

    // Past this point the request, the list and the item are all present, so they can be
    // dereferenced freely.
    if (! namesOneMap (line) || ! request || problem.isNotEmpty())
        return refuse (problem.isEmpty() ? usageOf (line) : problem);

    FreshSession session;

    if (! openForLists (session, line, *request))
        return operationFailed;

    return chooseAndSave (session, line, request->control, choice);
}
}
