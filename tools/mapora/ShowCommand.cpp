#include "Commands.h"
#include "editor/files/LoadAccountText.h"
#include "editor/session/FreshSession.h"
#include "model/MappingIds.h"
#include "surface/MappingText.h"

namespace mapora
{
namespace
{
    // Text from the file is shown with its control characters escaped, so that no value can
    // start a row or a column of its own.
    juce::String escaped (const juce::String& text)
    {
        juce::String out;

        for (auto c : text)
        {
            // A tab becomes \x09: hex "9" padded to two digits. The backslash is doubled below so
            // that a value which really contains the four characters \x09 prints as \\x09 and
            // stays distinct from an escaped tab.
            if (c < 0x20 || c == 0x7f)
                out << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2);
            else if (c == '\\')
                out << "\\\\";
            else
                out << juce::String::charToString (c);
        }

        return out;
    }
}

int runShow (const CommandLine& line)
{
    if (line.has ("--protocol") == (line.positional.size() == 1) || line.positional.size() > 1)
    {
        printError (usageOf (line));
        return usageError;
    }

    FreshSession session;

    if (auto result = loadNamedMap (session, line); result.failed())
    {
        printError (result.getErrorMessage());
        return operationFailed;
    }

    auto& model = session.model();
    const auto map = model.getCurrentMap();

    printOut ("# " + toKey (model.getProtocol()) + " (" + displayName (model.getProtocol()) + "), reference "
              + toKey (model.getDawMode()));

    // What the load filled in or changed, as the editor's status line says it after opening.
    if (const auto account = loadAccountText (session.lastLoadAccount()); account.isNotEmpty())
        printOut ("# " + escaped (account));

    printOut ("id\tkind\ttype\tchan\tvalue\tvalue1\tvalue2\ttext");

    for (const auto& control : map.getChildWithName (MappingIds::controls))
    {
        const auto id = intProperty (control, MappingIds::id);
        // The kind follows from the id; the type is shown as the file gives it.
        juce::StringArray columns { juce::String (id), toKey (kindOfControl (id)),
                                    escaped (control[MappingIds::type].toString()),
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
