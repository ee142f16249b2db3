#pragma once

#include "../commands/PanelRegions.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ContentComponent;

// Where the panel's region keys send the keyboard: F6 and Shift+F6 to the next or the previous
// region (surface, choosers, lists, command row), a list's key to that list, opened. A region
// with nothing that can take the keyboard (the lists of a factory map) is passed over.
class PanelKeyboard
{
public:
    explicit PanelKeyboard (ContentComponent& p) : panel (p) {}

    void moveToRegion (bool forward);
    void openList (juce::ComboBox&);

    // The region the keyboard is in; the surface when it is outside the panel's widgets.
    PanelRegion currentRegion() const;

private:
    bool focusRegion (PanelRegion);
    std::vector<juce::Component*> membersOf (PanelRegion) const;

    ContentComponent& panel;
};
