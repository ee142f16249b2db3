#pragma once

#include "../../model/Enumerations.h"

// The items of the editor's three choosers: "position + 1) display name", item id position + 1.
namespace ChooserItems
{
    // "1) MCP", "2) HUI": the family of the user-defined protocol (family flag 0 or 1).
    juce::StringArray protocolFamilies();

    // One item per protocol position 0-3 with a display name: usrdef-hui shares "4) User Define".
    juce::StringArray modes();

    // One item per DAW reference, in DawMode order.
    juce::StringArray dawReferences();
}
