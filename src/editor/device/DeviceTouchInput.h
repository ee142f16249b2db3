#pragma once

#include "../../link/MidiPorts.h"
#include <juce_events/juce_events.h>
#include <functional>

// Listens to the device's input port (the one named like the output port the editor sends to)
// and hands every message to the editor on the message thread, where the model lives. The port
// is looked for again about once a second, so listening resumes when the device is plugged back
// in; a port of that name that is missing or cannot be opened just means nothing is heard.
class DeviceTouchInput : private juce::MidiInputCallback, private juce::Timer
{
public:
    using Handler = std::function<void (const juce::MidiMessage&)>;
    using BatchHandler = std::function<void (const juce::Array<juce::MidiMessage>&)>;

    static constexpr int lookIntervalMs = 1000;

    // Messages that arrive faster than the message thread takes them wait for it together, up
    // to this many: a burst from the device then costs the editor one delivery, not thousands,
    // and only its oldest messages are lost.
    static constexpr int maximumWaiting = 1000;

    // Each message in turn.
    explicit DeviceTouchInput (Handler onMessage);

    // What arrived since the last delivery, oldest first. Each message's time stamp is the
    // moment it arrived, in milliseconds of juce::Time::getMillisecondCounterHiRes().
    struct Batches {};
    DeviceTouchInput (Batches, BatchHandler onMessages);
    ~DeviceTouchInput() override;

    // Listens to the input port of this name from now on (empty: to none).
    void listenTo (const juce::String& portName);

    const juce::String& getPortName() const noexcept   { return portName; }
    bool isListening() const noexcept                  { return input != nullptr; }

    // One look for the port now; what the timer does.
    void lookForPort();

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void timerCallback() override   { lookForPort(); }
    void close();

    void deliverWaiting();

    const BatchHandler handler;
    juce::CriticalSection waitingLock;
    juce::Array<juce::MidiMessage> waiting;
    bool deliveryPosted = false;
    juce::String portName;
    std::unique_ptr<midiports::InputPort> input;

    // Messages arrive on the port system's thread; the reference lets a message that is still on
    // its way to the message thread find this listener gone.
    juce::WeakReference<DeviceTouchInput> self;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DeviceTouchInput)
    JUCE_DECLARE_NON_COPYABLE (DeviceTouchInput)
};
