#pragma once

#include "../../surface/SurfaceClick.h"
#include "../../surface/ui/MixerSection.h"
#include "../session/EditorSession.h"

// The panel's control selection on the surface: the click's rule (clickOnSurface) decides the
// new selection state, which groups re-bind and what lights; this binds, lights, gives the
// keyboard and hands the selection to the session, whose lists follow it.
class PanelSelection
{
public:
    // For the panel's surface, over the session whose selection it shows.
    PanelSelection (juce::Component& panel, MixerSection&, EditorSession&);

    // The first surface button that stands for the selected control, if any.
    MappableButton* selectedButton();

    // What a click on a surface button does to the selection.
    void select (MappableButton& clicked);

    // The state shown as it says: the groups bound for its layer, bank and jog mode, then its
    // control selected as a click on its button selects it (touch to select, Go to Control).
    void show (const SelectionState&);

    // Control n selected as `show` does, its button given the keyboard.
    void goTo (int n);

    // After an undone step: the selected control's button selected again, or nothing lit.
    void reselect();

private:
    void forEachButton (const std::function<void (MappableButton&)>&);
    MappableButton* buttonAtPlaceOf (int n);
    void bindGroup (SurfaceGroup);
    MappableButton& buttonSelectedBy (SelectedButton, MappableButton& clicked);
    bool focusIsInThisWindow() const;

    juce::Component& panel;
    MixerSection& surface;
    EditorSession& session;
    SelectionState& selection;
    MapHasControl mapHas;
};
