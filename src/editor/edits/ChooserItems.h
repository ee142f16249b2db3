#pragma once

#include "../../model/OrvPlus.h"

// The items of the editor's three choosers: "position + 1) display name", item id position + 1.
namespace ChooserItems
{
    // "1) MCP", "2) HUI": the family of the user-defined protocol (family flag 0 or 1).
    juce::StringArray protocolFamilies();

    // One item per protocol position 0-3 with a display name: usrdef-hui shares "4) User Define".
    juce::StringArray modes();

    // One item per DAW reference, in DawMode order.
    juce::StringArray dawReferences();

    // A chooser as the panel builds it: its items, the position selected and whether it can be used.
    struct Chooser
    {
        juce::StringArray items;
        int selected = -1;
        bool enabled = true;
    };

    // "Control Protocol": the user-defined protocol's family, usable only while one is current.
    Chooser familyChooser (const OrvPlus&);

    // "Control Mode": the protocol, both user-defined ones on the fourth item.
    Chooser modeChooser (const OrvPlus&);

    // "MCP Reference": the current map's DAW reference, usable only under mackie and usrdef-mcp.
    Chooser dawReferenceChooser (const OrvPlus&);
}
