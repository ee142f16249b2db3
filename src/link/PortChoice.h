#pragma once

#include <juce_core/juce_core.h>

// Port choosers read their lists again while they are open (a device plugged in or pulled out
// after the dialog appeared); what stays chosen across such a change is decided here, once,
// for every chooser.
namespace portchoice
{
    // The item to show after the list became `names`: the current choice where it is still
    // listed (the exact name), else `fallbackIndex` where it is an item, else the first item;
    // -1 for an empty list.
    int indexAfterRefresh (const juce::StringArray& names, const juce::String& currentChoice, int fallbackIndex = 0);
}
