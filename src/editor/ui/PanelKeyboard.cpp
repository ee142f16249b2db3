/*
 * Moves the keyboard focus between the panel's regions and opens single lists from their keys. A
 * region move starts from wherever the focus is now, read afresh from JUCE, so no current region
 * is stored that could go stale. It then tries the following regions in turn until one accepts the
 * focus.
 */
#include "PanelKeyboard.h"
#include "../edits/ui/KeyboardComboBox.h"

CommandActions PanelKeyboard::commandActions()
{
    return { { EditorCommand::nextRegion, [this] { moveToRegion (true); } },
             { EditorCommand::previousRegion, [this] { moveToRegion (false); } },
             { EditorCommand::goToProtocol, [this] { openList (regions.protocolBox); } },
             { EditorCommand::goToMode, [this] { openList (regions.modeBox); } },
             { EditorCommand::goToType, [this] { openList (regions.typeBox); } },
             { EditorCommand::goToChannel, [this] { openList (regions.channelBox); } },
             { EditorCommand::goToNumber, [this] { openList (regions.numberBox); } } };
}

std::vector<juce::Component*> PanelKeyboard::membersOf (PanelRegion region) const
{
    const auto& r = regions;

    switch (region)
    {
        case PanelRegion::choosers:  return { &r.protocolBox, &r.modeBox };
        case PanelRegion::lists:     return { &r.typeBox, &r.channelBox, &r.numberBox };
        case PanelRegion::commands:  return r.commandButtons;
        case PanelRegion::surface:
        default:                     return { &r.surface };
    }
}

// Focus on a child counts too, such as a button inside the surface. With no focus at all, the
// answer is the surface, so a forward move then starts at the region after it.
PanelRegion PanelKeyboard::currentRegion() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    for (int r = 0; r < panelRegionCount; ++r)
        for (auto* member : membersOf ((PanelRegion) r))
            if (focused != nullptr && (focused == member || member->isParentOf (focused)))
                return (PanelRegion) r;

    return PanelRegion::surface;
}

bool PanelKeyboard::focusRegion (PanelRegion region)
{
    if (region == PanelRegion::surface)
    {
        home();
        // The callback returns nothing, so success is read from the focus itself; false sends
        // moveToRegion on to the next region.
        return regions.surface.hasKeyboardFocus (true);
    }

    for (auto* member : membersOf (region))
    {
        if (member->isShowing() && member->isEnabled() && member->getWantsKeyboardFocus())
        {
            member->grabKeyboardFocus();
            return true;
        }
    }

    return false;
}

void PanelKeyboard::moveToRegion (bool forward)
{
    auto region = currentRegion();

    // Counting from 1 leaves out the starting region: with four regions, at most three are tried.
    for (int tries = 1; tries < panelRegionCount; ++tries)
    {
        region = regionAfter (region, forward);

        if (focusRegion (region))
            return;
    }
}

void PanelKeyboard::openList (juce::ComboBox& box)
{
    if (! box.isShowing() || ! box.isEnabled())
        return;

    box.grabKeyboardFocus();

    // A list already open is left as it is, and a box of another type only gets the focus.
    if (auto* keyboardBox = dynamic_cast<KeyboardComboBox*> (&box); keyboardBox != nullptr && ! box.isPopupActive())
        keyboardBox->showPopupFromKeyboard();
}
