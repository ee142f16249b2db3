#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

// The program reaches MIDI ports only through this layer. In the product it is the operating
// system's ports (SystemMidiPorts); tests, tools and demos use the in-process virtual port
// system (VirtualMidiPorts) in which simulated devices appear and disappear like hardware.
namespace midiports
{
    class OutputPort
    {
    public:
        virtual ~OutputPort() = default;
        virtual void sendMessageNow (const juce::MidiMessage&) = 0;
        virtual void sendBlockOfMessagesNow (const juce::MidiBuffer&) = 0;
    };

    // Incoming messages reach the callback on a thread of the port system's own, never on the
    // message thread; after stop() returns, no further call is made.
    class InputPort
    {
    public:
        virtual ~InputPort() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    class PortSystem
    {
    public:
        virtual ~PortSystem() = default;

        // Port names in system order; duplicates are kept, as the system reports them.
        virtual juce::StringArray getOutputNames() = 0;
        virtual juce::StringArray getInputNames() = 0;

        // Opens the port at an index of the lists above; nullptr when it cannot be opened.
        virtual std::unique_ptr<OutputPort> openOutput (int index) = 0;
        virtual std::unique_ptr<InputPort> openInput (int index, juce::MidiInputCallback&) = 0;
    };

    // The process-wide port system: the operating system's ports unless another one was
    // installed at start-up. install() returns the system it replaces, so that a test can put
    // it back.
    PortSystem& ports();
    std::shared_ptr<PortSystem> install (std::shared_ptr<PortSystem>);

    // Convenience: the first output / input whose name equals the name exactly (case-sensitive,
    // whole name), opened; nullptr when there is none or it cannot be opened.
    std::unique_ptr<OutputPort> openOutputNamed (const juce::String& name);
    std::unique_ptr<InputPort> openInputNamed (const juce::String& name, juce::MidiInputCallback&);
}
