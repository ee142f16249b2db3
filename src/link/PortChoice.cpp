/*
 * Finds the item a chooser shows after its list changed, by text instead of by old position.
 */
#include "PortChoice.h"

namespace portchoice
{
int indexAfterRefresh (const juce::StringArray& names, const juce::String& currentChoice, int fallbackIndex)
{
    if (names.isEmpty())
        return -1;

    if (currentChoice.isNotEmpty())
        if (const auto kept = names.indexOf (currentChoice); kept >= 0)
            return kept;

    // With three names, a fallback of 3 or -1 gives 0.
    return juce::isPositiveAndBelow (fallbackIndex, names.size()) ? fallbackIndex : 0;
}
}
