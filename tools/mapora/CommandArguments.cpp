/*
 * Turns argument text into numbers and files.
 */
#include "CommandArguments.h"

namespace mapora
{
std::optional<int> wholeNumber (const juce::String& text)
{
    if (text.isEmpty() || text.length() > 9 || ! text.containsOnly ("0123456789"))
        return std::nullopt;

    return text.getIntValue();
}

juce::File argumentFile (const juce::String& path)
{
    // An absolute path is taken as it is: getChildFile then ignores the folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
}
