/*
 * Builds the item texts of the editor's choosers and takes from the model's protocol and DAW mode
 * which item is selected and whether the chooser is enabled. The model is only read, and each call
 * builds its result afresh.
 */
#include "ChooserItems.h"

namespace
{
    juce::String itemText (int position, const juce::String& name)
    {
        return juce::String (position + 1) + ") " + name;
    }
}

namespace ChooserItems
{
juce::StringArray protocolFamilies()
{
    return { itemText (0, "MCP"), itemText (1, "HUI") };
}

// Five protocols, four items: both user-defined protocols are "User Define", told apart by the
// family chooser.
juce::StringArray modes()
{
    juce::StringArray items;

    for (int p = 0; p < 4; ++p)
        if (const auto name = displayName ((Protocol) p); name.isNotEmpty())
            items.add (itemText (p, name));

    return items;
}

juce::StringArray dawReferences()
{
    juce::StringArray items;

    for (int d = 0; d < dawModeCount; ++d)
        items.add (itemText (d, displayName ((DawMode) d)));

    return items;
}
}

ChooserItems::Chooser ChooserItems::familyChooser (const OrvPlus& model)
{
    return { protocolFamilies(), model.getProtocolFlag(), isUserDefined (model.getProtocol()) };
}

ChooserItems::Chooser ChooserItems::modeChooser (const OrvPlus& model)
{
    return { modes(), familyIndex (model.getProtocol()), true };
}

ChooserItems::Chooser ChooserItems::dawReferenceChooser (const OrvPlus& model)
{
    const auto p = model.getProtocol();
    return { dawReferences(), (int) model.getDawMode(), p == Protocol::mackie || p == Protocol::usrdefMcp };
}
