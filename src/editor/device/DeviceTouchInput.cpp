/*
 * Carries MIDI messages from the input thread to the message thread in batches. The input callback
 * queues each message and posts at most one delivery at a time; that delivery takes the whole
 * queue and hands it to the handler. The queue and deliveryPosted share waitingLock, while the
 * timer opens or drops the port.
 */
#include "DeviceTouchInput.h"

DeviceTouchInput::DeviceTouchInput (Handler onMessage)
    : DeviceTouchInput (Batches {}, [each = std::move (onMessage)] (const juce::Array<juce::MidiMessage>& messages)
                                    {
                                        for (const auto& m : messages)
                                            each (m);
                                    })
{
}

DeviceTouchInput::DeviceTouchInput (Batches, BatchHandler onMessages) : handler (std::move (onMessages))
{
    // Made here, on the message thread: the input thread only copies it.
    self = this;
}

DeviceTouchInput::~DeviceTouchInput()
{
    // The order matters: no timer look may reopen the port, then the input stops, then deliveries
    // already posted find a null reference.
    stopTimer();
    close();
    masterReference.clear();
}

void DeviceTouchInput::listenTo (const juce::String& name)
{
    close();
    portName = name;

    if (portName.isEmpty())
    {
        stopTimer();
        return;
    }

    lookForPort();
    startTimer (lookIntervalMs);
}

void DeviceTouchInput::lookForPort()
{
    const bool present = portName.isNotEmpty() && midiports::ports().getInputNames().contains (portName);

    // A port that went away cannot be heard again even when one of its name returns: the device
    // plugged back in is a new port.
    if (! present)
        close();
    else if (input == nullptr)
        if ((input = midiports::openInputNamed (portName, *this)) != nullptr)
            input->start();
}

void DeviceTouchInput::close()
{
    if (input != nullptr)
        input->stop();

    input = nullptr;
}

void DeviceTouchInput::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    auto arrived = message;
    arrived.setTimeStamp (juce::Time::getMillisecondCounterHiRes());

    const juce::ScopedLock sl (waitingLock);

    // At the limit the oldest message makes room, so the count stays at 1000.
    if (waiting.size() >= maximumWaiting)
        waiting.remove (0);

    waiting.add (arrived);

    if (deliveryPosted)
        return;

    deliveryPosted = true;

    juce::MessageManager::callAsync ([target = self]
    {
        if (auto* listener = target.get())
            listener->deliverWaiting();
    });
}

void DeviceTouchInput::deliverWaiting()
{
    juce::Array<juce::MidiMessage> batch;

    {
        // Emptying the queue and clearing the flag under one lock means a message arriving next
        // posts a new delivery. The handler runs after the lock is released, so it never holds up
        // the input thread.
        const juce::ScopedLock sl (waitingLock);
        batch.swapWith (waiting);
        deliveryPosted = false;
    }

    if (! batch.isEmpty())
        handler (batch);
}
