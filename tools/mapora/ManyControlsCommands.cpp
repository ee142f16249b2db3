#include "Commands.h"
#include "CommandArguments.h"
#include "ControlList.h"
#include "editor/session/FreshSession.h"
#include <limits>

namespace mapora
{
namespace
{
    // Each reader below returns nothing when its option is missing or malformed; a malformed value
    // also sets `problem` (the first one found), a missing one leaves the usage line to be printed.

    std::optional<std::vector<int>> listOption (const CommandLine& line, const juce::String& option, juce::String& problem)
    {
        const auto text = line.value (option);
        auto ids = text ? controlList (*text) : std::nullopt;

        if (text && ! ids && problem.isEmpty())
            problem = option + " needs control ids and ranges from 1 to " + juce::String (controlCount)
                    + " separated by commas, such as 1-8,45,47";

        return ids;
    }

    std::optional<int> numberOption (const CommandLine& line, const juce::String& option, int lowest, int highest,
                                     const juce::String& need, juce::String& problem)
    {
        const auto text = line.value (option);
        auto number = text ? wholeNumber (*text) : std::nullopt;

        if (number && (*number < lowest || *number > highest))
            number.reset();

        if (text && ! number && problem.isEmpty())
            problem = option + " needs " + need;

        return number;
    }

    // One FILE and every option read; otherwise the problem, or the usage line, is printed.
    bool isWellFormed (const CommandLine& line, bool optionsRead, const juce::String& problem)
    {
        if (line.positional.size() == 1 && optionsRead && problem.isEmpty())
            return true;

        printError (problem.isEmpty() ? usageOf (line) : problem);
        return false;
    }

    // FILE loaded as the editor's Load File does, holding every control the command names; false,
    // with the reason printed, otherwise.
    bool openMap (EditorSession& session, const CommandLine& line, const std::vector<int>& controls)
    {
        auto loaded = loadNamedMap (session, line);

        for (auto id : controls)
            if (loaded.wasOk() && ! getControl (session.model().getCurrentMap(), id).isValid())
                loaded = juce::Result::fail ("The map has no control " + juce::String (id));

        if (loaded.failed())
            printError (loaded.getErrorMessage());

        return loaded.wasOk();
    }

    // A refused edit changed nothing, so nothing is written; a done one is saved to OUT (default:
    // FILE itself) and its report, the editor's status line, is printed.
    int finishEdit (EditorSession& session, const CommandLine& line, const EditReport& report)
    {
        if (report.result.failed())
        {
            printError (report.text);
            return operationFailed;
        }

        const auto output = argumentFile (line.value ("--output").value_or (line.positional[0]));

        if (auto saved = session.model().saveMapping (output); saved.failed())
        {
            printError (saved.getErrorMessage());
            return operationFailed;
        }

        printOut (report.text);
        return success;
    }
}

int runPaste (const CommandLine& line)
{
    juce::String problem;
    const auto from = numberOption (line, "--from", 1, controlCount, "a control id from 1 to " + juce::String (controlCount), problem);
    const auto targets = listOption (line, "--to", problem);

    if (! isWellFormed (line, from && targets, problem))
        return usageError;

    FreshSession session;
    auto named = *targets;
    named.push_back (*from);

    if (! openMap (session, line, named))
        return operationFailed;

    // Refused as the paste it is: Copy's own refusal would name an action the user never asked for.
    if (auto editable = checkEditable (session.model(), "Paste"); editable.failed())
        return finishEdit (session, line, EditReport::of (editable));

    if (auto copied = session.copyControl (*from); copied.result.failed())
        return finishEdit (session, line, copied);

    return finishEdit (session, line, session.pasteInto (*targets, controlsTitle (*targets), "Paste"));
}

int runFill (const CommandLine& line)
{
    juce::String problem;
    const auto controls = listOption (line, "--controls", problem);
    const auto start = numberOption (line, "--number", 0, highestSeriesNumber,
                                     "a first number from 0 to " + juce::String (highestSeriesNumber), problem);
    const auto step = line.value ("--step") ? numberOption (line, "--step", 1, std::numeric_limits<int>::max(),
                                                            "a whole number of 1 or more", problem)
                                            : std::optional<int> (1);

    if (! isWellFormed (line, controls && start && step, problem))
        return usageError;

    FreshSession session;

    if (! openMap (session, line, *controls))
        return operationFailed;

    const auto report = session.fillSeries (*controls, *start, *step);

    // The core tells a series that runs past 127 from a map that takes no series by its text
    // alone. A series of one control from 0 can only fail for the map, so when that one passes,
    // the failure is the numbers the user gave.
    if (report.result.failed() && checkSeries (session.model(), { controls->front() }, 0, 1).wasOk())
    {
        printError (report.text);
        return usageError;
    }

    return finishEdit (session, line, report);
}
}
