/*
 * Turns batches of device messages into a selection shown on the panel, after handing each batch
 * to the watcher if one is set.
 */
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

    // Must run before showSelection, so that the watcher gets the state this batch has not changed
    // yet.
    if (watcher)
        watcher (messages, session.selection());

    const auto last = selectionForTouches (session.model(), session.selection(), messages);

    if (! last.has_value())
        return false;

    panel.showSelection (*last);
    return true;
}
