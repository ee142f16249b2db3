#include "Commands.h"
#include "surface/MapDiff.h"

namespace mapora
{
namespace
{
    // One side of the comparison: a model of its own, started as the editor starts, so that the
    // two maps never share working tables.
    struct ComparedMap
    {
        OrvPlus model;
        EditorSession session { model };
    };
}

int runDiff (const CommandLine& line)
{
    const bool againstFactory = line.has ("--factory");

    if (line.positional.size() != (againstFactory ? 1 : 2))
    {
        printError (usageOf (line));
        return usageError;
    }

    ComparedMap a, b;

    // As diff does, a file that cannot be read is trouble, not a difference: status 2.
    if (auto loaded = a.session.loadFile (juce::File::getCurrentWorkingDirectory().getChildFile (line.positional[0]));
        loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return usageError;
    }

    if (againstFactory)
        b.session.chooseProtocol (a.model.getProtocol());
    else if (auto loaded = b.session.loadFile (juce::File::getCurrentWorkingDirectory().getChildFile (line.positional[1]));
             loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return usageError;
    }

    const auto differences = mapdiff::compare (a.model, b.model);

    for (const auto& text : mapdiff::describe (differences))
        printOut (text);

    return differences.sameStream() ? success : operationFailed;
}
}
