#include "Commands.h"
#include "editor/EditorSession.h"
#include "model/MappingIds.h"
#include "surface/MappingText.h"

namespace mapora
{
namespace
{
    // The jog buttons show the jog keys only in a jog mode; show each jog key as the editor
    // does when its mode is chosen, and everything else as a freshly started editor shows it.
    int jogModeShowing (int id)
    {
        if (! ControlIds::isJogKey (id))
            return 0;

        return id < ControlIds::thirdJogKey ? 1 : 3;
    }
}

int runShow (const CommandLine& line)
{
    if (line.positional.size() != 1)
    {
        printError ("usage: mapora show FILE.mapora");
        return usageError;
    }

    EditorSession session;

    if (auto result = session.loadFile (juce::File::getCurrentWorkingDirectory().getChildFile (line.positional[0]));
        result.failed())
    {
        printError (result.getErrorMessage());
        return operationFailed;
    }

    auto& model = session.model();
    const auto map = model.getCurrentMap();

    printOut ("# " + toKey (model.getProtocol()) + " (" + displayName (model.getProtocol()) + "), reference "
              + toKey (model.getDawMode()));
    printOut ("id\tkind\ttype\tchan\tvalue\tvalue1\tvalue2\ttext");

    for (const auto& control : map.getChildWithName (MappingIds::controls))
    {
        const auto id = intProperty (control, MappingIds::id);
        juce::StringArray columns { juce::String (id), control[MappingIds::kind].toString(),
                                    control[MappingIds::type].toString(),
                                    juce::String (intProperty (control, MappingIds::chan, 1)),
                                    juce::String (intProperty (control, MappingIds::value)),
                                    juce::String (intProperty (control, MappingIds::value1)),
                                    juce::String (intProperty (control, MappingIds::value2)),
                                    mappingText (model, kindOfControl (id), id, control, jogModeShowing (id)) };
        printOut (columns.joinIntoString ("\t"));
    }

    return success;
}
}
