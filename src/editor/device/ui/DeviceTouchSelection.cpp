/*
 * Turns each batch of device messages into at most one new selection, shown through the view. The
 * input delivers batches to touch(), and a port change in the session moves the input to the newly
 * chosen device.
 */
#include "DeviceTouchSelection.h"
#include "../TouchSelection.h"

DeviceTouchSelection::DeviceTouchSelection (EditorSession& s, View& v)
    : session (s), view (v),
      input (DeviceTouchInput::Batches {}, [this] (const juce::Array<juce::MidiMessage>& messages) { touch (messages); })
{
    session.addListener (this);
}

DeviceTouchSelection::~DeviceTouchSelection()
{
    session.removeListener (this);
}

void DeviceTouchSelection::sessionChanged (const SessionChange& change)
{
    if (change.has (SessionChange::port))
        input.listenTo (session.model().getDeviceName());
}

bool DeviceTouchSelection::touch (const juce::Array<juce::MidiMessage>& messages)
{
    // Runs before the view changes the selection, and also for batches that select nothing.
    if (watcher)
        watcher (messages, session.selection());

    const auto last = selectionForTouches (session.model(), session.selection(), messages);

    if (! last.has_value())
        return false;

    view.showSelection (*last);
    return true;
}
