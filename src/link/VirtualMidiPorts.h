#pragma once

#include "MidiPorts.h"
#include <functional>
#include <map>
#include <mutex>

namespace midiports
{
    // An in-process port system. Simulated devices register named ports in order (duplicates
    // allowed) and may remove them at any time, like hot-plugged hardware:
    //   - an output port of the program is a device's receiving end: what the program sends
    //     reaches the device's receiver, synchronously, on the sending thread;
    //   - an input port of the program is a device's sending end: what the device sends is queued
    //     and delivered to every started input opened on it, on a delivery thread of its own.
    // A port that has been removed swallows what is sent to it and delivers nothing.
    class VirtualMidiPorts : public PortSystem
    {
    public:
        using PortId = int;
        using Receiver = std::function<void (const juce::MidiMessage&)>;

        VirtualMidiPorts();
        ~VirtualMidiPorts() override;

        PortId addOutputPort (const juce::String& name, Receiver);
        PortId addInputPort (const juce::String& name);
        void removePort (PortId);

        // A port that is listed but cannot be opened, like one held exclusively by another program.
        void setOpenable (PortId, bool canBeOpened);

        // Queues a message from a device's input port for delivery to the program.
        void sendFromDevice (PortId inputPort, const juce::MidiMessage&);

        // Blocks until every queued message has been delivered (tests use it to settle).
        void waitUntilDelivered();

        // How many ports the program holds open right now, inputs and outputs together.
        int openPortCount() const;

        juce::StringArray getOutputNames() override;
        juce::StringArray getInputNames() override;
        std::unique_ptr<OutputPort> openOutput (int index) override;
        std::unique_ptr<InputPort> openInput (int index, juce::MidiInputCallback&) override;

    private:
        class Output;
        class Input;
        struct Shared;
        std::shared_ptr<Shared> shared;

        JUCE_DECLARE_NON_COPYABLE (VirtualMidiPorts)
    };
}
