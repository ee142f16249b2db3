#include "DeviceTouchSelection.h"
#include "../../ui/ContentComponent.h"
#include "../TouchSelection.h"

DeviceTouchSelection::DeviceTouchSelection (ContentComponent& p)
    : panel (p), input (DeviceTouchInput::Batches {}, [this] (const juce::Array<juce::MidiMessage>& messages) { touch (messages); })
{
}

bool DeviceTouchSelection::touch (const juce::Array<juce::MidiMessage>& messages)
{
    auto& session = panel.getSession();

    if (watcher)
        watcher (messages, session.selection());

    std::optional<SelectionState> last;

    for (const auto& message : messages)
        if (auto next = selectionForTouch (session.model(), last.value_or (session.selection()), message))
            last = next;

    if (! last.has_value())
        return false;

    // The groups are bound for the new layer, bank and jog mode first, so that a button stands
    // for the control; its click then does everything a user's click does.
    session.selection() = *last;
    auto& surface = panel.getSurface();
    surface.bindChannelButtons();
    surface.bindKnobButtons();
    surface.bindJogButtons();

    if (auto* button = buttonShowing (last->selectedControl))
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
