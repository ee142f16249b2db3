#include "DeviceTouchSelection.h"
#include "ContentComponent.h"
#include "../TouchSelection.h"

DeviceTouchSelection::DeviceTouchSelection (ContentComponent& p)
    : panel (p), input ([this] (const juce::MidiMessage& message) { touch (message); })
{
}

bool DeviceTouchSelection::touch (const juce::MidiMessage& message)
{
    auto& session = panel.getSession();
    const auto next = selectionForTouch (session.model(), session.selection(), message);

    if (! next.has_value())
        return false;

    // The groups are bound for the new layer, bank and jog mode first, so that a button stands
    // for the control; its click then does everything a user's click does.
    session.selection() = *next;
    auto& surface = panel.getSurface();
    surface.bindChannelButtons();
    surface.bindKnobButtons();
    surface.bindJogButtons();

    if (auto* button = buttonShowing (next->selectedControl))
        panel.buttonClicked (button);

    return true;
}

MappableButton* DeviceTouchSelection::buttonShowing (int controlId)
{
    for (auto* child : panel.getSurface().getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child); button != nullptr && button->getControlNumber() == controlId)
            return button;

    return nullptr;
}
