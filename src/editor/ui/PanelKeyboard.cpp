/*
 * Moves the keyboard focus between the panel's regions and opens its lists. Each region is a list
 * of widgets from membersOf, which serves both to find where the focus is now and to choose where
 * it goes next. Nothing is remembered between calls: the current region is worked out from the
 * focused component each time.
 */
#include "PanelKeyboard.h"
#include "ContentComponent.h"

// The order matters: focusRegion gives the keyboard to the first member that can take it.
std::vector<juce::Component*> PanelKeyboard::membersOf (PanelRegion region) const
{
    auto& p = panel;

    switch (region)
    {
        case PanelRegion::choosers:  return { &p.getProtocolBox(), &p.getModeBox() };
        case PanelRegion::lists:     return { &p.getTypeBox(), &p.getChannelBox(), &p.getNumberBox() };
        case PanelRegion::commands:  return { &p.getFirmwareButton(), &p.getConnectButton(), &p.getSendButton(),
                                              &p.getLoadButton(), &p.getSaveButton() };
        case PanelRegion::surface:
        default:                     return { &p.getSurface() };
    }
}

PanelRegion PanelKeyboard::currentRegion() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // The parent test counts focus inside a member, such as on a button of the surface, as being
    // in its region.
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
        panel.focusHome();
        // focusHome returns no answer here, so success is judged by whether the surface or a child
        // of it now has the focus.
        return panel.getSurface().hasKeyboardFocus (true);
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

    // One try fewer than there are regions, so the search ends even when no other region can take
    // the keyboard.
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

    // A list already open is not opened again, and a box of another type only gets the focus.
    if (auto* keyboardBox = dynamic_cast<KeyboardComboBox*> (&box); keyboardBox != nullptr && ! box.isPopupActive())
        keyboardBox->showPopupFromKeyboard();
}
