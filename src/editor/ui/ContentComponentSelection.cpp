/*
 * Turns a click on a surface button into a new selection. selectControl clears the lights and
 * lights the clicked button, then selectGroupMember updates the shared selection state, re-binds a
 * group after a layer, bank or jog mode click, and returns the button that ends up selected. That
 * button's control number, read only after the re-binding, becomes the selected control, and its
 * lists are filled.
 */
#include "ContentComponent.h"

// Control selection: a click on a surface button lights it, updates the selection state, re-binds
// a group where the click switched layer, bank or jog mode, and fills the lists for the control.

void ContentComponent::forEachSurfaceButton (const std::function<void (MappableButton&)>& action)
{
    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child))
            action (*button);
}

MappableButton* ContentComponent::selectedButton()
{
    // A button with number 0 stands for no control, so it is skipped even when the selected
    // control is 0 too.
    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child))
            if (button->getControlNumber() != 0 && button->getControlNumber() == selection.selectedControl)
                return button;

    return nullptr;
}

MappableButton& ContentComponent::otherJogButton (MappableButton& button)
{
    return &button == &surface.jogButton (0) ? surface.jogButton (1) : surface.jogButton (0);
}

void ContentComponent::selectControl (MappableButton& clicked)
{
    forEachSurfaceButton ([] (MappableButton& b) { b.setToggleState (false, juce::dontSendNotification); });
    clicked.setToggleState (true, juce::dontSendNotification);

    auto& selected = selectGroupMember (clicked, clicked.getControlNumber());
    selection.selectedControl = selected.getControlNumber();

    if (auto* button = selectedButton())
        refreshValueLists (*button);
}

// Which button ends up selected for a click on a button with control id `id`, with the group
// rules of each kind of button.
MappableButton& ContentComponent::selectGroupMember (MappableButton& clicked, int id)
{
    using namespace ControlIds;
    auto lightById = [this] (int wanted)
    {
        forEachSurfaceButton ([wanted] (MappableButton& b)
        {
            if (b.getControlNumber() == wanted)
                b.setToggleState (true, juce::dontSendNotification);
        });
    };
    auto selectAndFocus = [] (MappableButton& b) -> MappableButton&
    {
        b.setToggleState (true, juce::dontSendNotification);

        // Only a component on the screen can take the focus (a panel being tested headless is not).
        if (b.isShowing())
            b.grabKeyboardFocus();
        return b;
    };

    if (id >= 1 && id <= lastChannelStripButton)
    {
        // Takes off the layer's eight ids: id 11 on layer 1 gives 11 - 8 - 1 = 2. The place is
        // kept apart from the layer so that a layer click can return to it.
        selection.channelPosition = id - 8 * selection.currentLayer - 1;
        lightById (EditorButtonIds::firstLayer + selection.currentLayer);
        return selectAndFocus (clicked);
    }

    if (kindOfControl (id) == ControlKind::knob && id != mainKnob)
    {
        selection.knobPosition = id >= firstUpperKnob ? id - firstUpperKnob : id - firstLowerKnob;
        lightById (selection.upperKnobBank ? EditorButtonIds::bank : -1);
        return clicked;
    }

    if ((id >= firstLowerKnobPush && id < enter) || (id >= firstUpperKnobPush && id <= lastUpperKnobPush))
    {
        // Pushes share knobPosition with the turns but count from knobsPerBank, so the first push
        // of either bank gives exactly knobsPerBank, where the first knob gives 0.
        selection.knobPosition = id - (id >= firstUpperKnobPush ? firstUpperKnobPush : firstLowerKnobPush) + knobsPerBank;
        lightById (selection.upperKnobBank ? EditorButtonIds::bank : -1);
        return clicked;
    }

    if (isJogKey (id))
    {
        selection.jogSide = id - (id < thirdJogKey ? firstJogKey : thirdJogKey);
        lightById (EditorButtonIds::jogModeButton (selection.jogMode));
        return clicked;
    }

    if (id == jogWheel)
    {
        surface.jogButton (0).setToggleState (true, juce::dontSendNotification);
        surface.jogButton (1).setToggleState (true, juce::dontSendNotification);
        return clicked;
    }

    if (id >= EditorButtonIds::firstLayer && id < EditorButtonIds::bank)
    {
        selection.currentLayer = id - EditorButtonIds::firstLayer;
        surface.bindChannelButtons();
        // Looked up after the re-binding, so the selection moves to the new control at the same
        // place; the layer button stays lit from selectControl.
        return selectAndFocus (surface.channelButton (selection.channelPosition));
    }

    if (id == EditorButtonIds::bank)
    {
        selection.upperKnobBank = ! selection.upperKnobBank;
        // selectControl has already lit this button, so it must be put out here when the click
        // leaves the upper bank.
        clicked.setToggleState (selection.upperKnobBank, juce::dontSendNotification);
        surface.bindKnobButtons();
        return selectAndFocus (surface.knobButton (selection.knobPosition));
    }

    if (id >= EditorButtonIds::firstJogMode && id <= EditorButtonIds::jogModeButton (4))
    {
        const auto mode = EditorButtonIds::jogModeOf (id);
        // A click on the mode in effect leaves it: mode 2 clicked during mode 2 gives 0, during
        // mode 3 it gives 2.
        selection.jogMode = mode == selection.jogMode ? 0 : mode;
        clicked.setToggleState (selection.jogMode != 0, juce::dontSendNotification);
        surface.bindJogButtons();

        // With no mode both jog buttons light, as for the wheel. The return below lights the
        // remembered side, so only the opposite one is lit here.
        if (selection.jogMode == 0)
            surface.jogButton (1 - selection.jogSide).setToggleState (true, juce::dontSendNotification);

        return selectAndFocus (surface.jogButton (selection.jogSide));
    }

    return selectAndFocus (clicked);
}
