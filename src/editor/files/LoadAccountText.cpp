#include "LoadAccountText.h"
#include "../../surface/ControlTitles.h"

namespace
{
    // A few controls are named; past that a list would bury the count it explains.
    constexpr int namedControlsAtMost = 3;

    juce::String countedText (size_t n, const char* one, const char* many)
    {
        return juce::String ((int) n) + " " + (n == 1 ? one : many);
    }

    // " (Channel 1, layer 1 / Fader)", or nothing for more controls than are named. A title may
    // hold a comma, so the titles are set apart with slashes.
    juce::String titlesOfControls (const std::vector<int>& ids)
    {
        if (ids.empty() || ids.size() > (size_t) namedControlsAtMost)
            return {};

        juce::StringArray titles;

        for (auto id : ids)
            titles.add (controlTitle (id));

        return " (" + titles.joinIntoString (" / ") + ")";
    }

    juce::String missingControlsText (const LoadAccount& account)
    {
        const auto n = account.missingControls.size();

        // A usrdef-mcp control the file lacks gets a note-0 record on channel 1 in the working
        // table, and its button, with no node to give it a number, sends the same. Elsewhere the
        // encoder reads the missing node's values as zeros, next to what the tables hold.
        const auto sends = account.protocol == Protocol::usrdefMcp
                             ? juce::String (n == 1 ? "sends" : "send") + " Note 0, channel 1"
                             : juce::String (n == 1 ? "is" : "are") + " sent with empty values";

        return countedText (n, "control", "controls") + " missing from the file " + sends + titlesOfControls (account.missingControls);
    }
}

juce::String loadAccountText (const LoadAccount& account)
{
    juce::StringArray parts;

    if (account.protocolGuessed)
        parts.add ((account.fileMode.trim().isEmpty() ? juce::String ("The file names no protocol")
                                                      : "The file's protocol \"" + account.fileMode + "\" is unknown")
                   + ": it was read as " + mapTitle (account.protocol));

    if (account.assignmentsAreFactory)
        parts.add ("The " + mapTitle (account.protocol) + " map's assignments are the device's own and were not taken from the file");

    if (! account.missingControls.empty())
        parts.add (missingControlsText (account));

    if (account.filledValues > 0)
        parts.add (countedText ((size_t) account.filledValues, "missing or unreadable value was", "missing or unreadable values were")
                   + " filled in" + titlesOfControls (account.filledControls));

    if (account.clampedValues > 0)
        parts.add (countedText ((size_t) account.clampedValues, "value out of range was", "values out of range were")
                   + " clamped" + titlesOfControls (account.clampedControls));

    return parts.joinIntoString ("; ");
}
