#include "DeviceTouchInput.h"

DeviceTouchInput::DeviceTouchInput (Handler onMessage) : handler (std::move (onMessage))
{
    // Made here, on the message thread: the input thread only copies it.
    self = this;
}

DeviceTouchInput::~DeviceTouchInput()
{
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
    juce::MessageManager::callAsync ([target = self, message]
    {
        if (auto* listener = target.get())
            listener->handler (message);
    });
}
