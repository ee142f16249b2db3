#pragma once

#include "../commands/PanelRegions.h"
#include "../commands/EditorCommands.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Where the panel's region keys send the keyboard: F6 and Shift+F6 to the next or the previous
// region (surface, choosers, lists, command row), a list's key to that list, opened. A region
// with nothing that can take the keyboard (the lists of a factory map) is passed over.
class PanelKeyboard
{
public:
    // The panel's regions, each its widgets in Tab order.
    struct Regions
    {
        juce::Component& surface;
        juce::ComboBox &protocolBox, &modeBox;
        juce::ComboBox &typeBox, &channelBox, &numberBox;
        std::vector<juce::Component*> commandButtons;
    };

    // focusHome: the keyboard to the surface where a keyboard user starts (the panel's).
    PanelKeyboard (Regions r, std::function<void()> focusHome) : regions (std::move (r)), home (std::move (focusHome)) {}

    // F6, Shift+F6 and the list keys (Alt+P, Alt+O, Alt+Y, Alt+C, Alt+N), for the command table.
    CommandActions commandActions();

    void moveToRegion (bool forward);
    void openList (juce::ComboBox&);

    // The region the keyboard is in; the surface when it is outside the panel's widgets.
    PanelRegion currentRegion() const;

private:
    bool focusRegion (PanelRegion);
    std::vector<juce::Component*> membersOf (PanelRegion) const;

    Regions regions;
    std::function<void()> home;
};
