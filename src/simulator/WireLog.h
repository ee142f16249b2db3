#pragma once

#include "../link/MidiPorts.h"
#include <functional>

namespace simulator
{
    // A port system that passes everything through to another one and writes every message the
    // program sends to any output port (that is, every message a simulated device receives), one
    // message a line, in the hex form of `mapora stream`.
    class WireLog : public midiports::PortSystem
    {
    public:
        // To a file that is opened, and an existing one replaced, only when the first message is
        // sent: a command that fails before it sends anything leaves the file as it was.
        WireLog (std::shared_ptr<midiports::PortSystem> inner, const juce::File& file);

        // To a stream opened already (the editor's simulated device starts its log afresh at start).
        WireLog (std::shared_ptr<midiports::PortSystem> inner, std::unique_ptr<juce::OutputStream> opened,
                 const juce::File& file);

        // Why a path cannot be a wire log, or nothing when it can: a folder, anything that exists
        // but is not a regular file (a device, a FIFO, a dangling link), a file the command reads,
        // or a place where no file can be made. Empty when the path is fine.
        static juce::String problemWith (const juce::File& file, const juce::Array<juce::File>& inputs);

        // Writes out what is buffered; false when any message could not be written.
        bool finish();

        const juce::File& getFile() const   { return file; }

        juce::StringArray getOutputNames() override;
        juce::StringArray getInputNames() override;
        std::unique_ptr<midiports::OutputPort> openOutput (int index) override;
        std::unique_ptr<midiports::InputPort> openInput (int index, juce::MidiInputCallback&) override;

    private:
        class LoggedOutput;
        void write (const juce::MidiMessage&);
        bool open();

        std::shared_ptr<midiports::PortSystem> inner;
        const juce::File file;
        std::unique_ptr<juce::OutputStream> stream;
        bool failed = false;
        juce::CriticalSection lock;
    };
}
