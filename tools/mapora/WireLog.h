#pragma once

#include "link/MidiPorts.h"

namespace mapora
{
    // A port system that passes everything through to another one and writes every message the
    // program sends to any output port (that is, every message a simulated device receives) to a
    // file, one message a line, in the hex form of `mapora stream`.
    class WireLog : public midiports::PortSystem
    {
    public:
        WireLog (std::shared_ptr<midiports::PortSystem> inner, const juce::File& file);

        bool isOpen() const { return stream != nullptr && stream->openedOk(); }

        juce::StringArray getOutputNames() override;
        juce::StringArray getInputNames() override;
        std::unique_ptr<midiports::OutputPort> openOutput (int index) override;
        std::unique_ptr<midiports::InputPort> openInput (int index, juce::MidiInputCallback&) override;

    private:
        class LoggedOutput;
        void write (const juce::MidiMessage&);

        std::shared_ptr<midiports::PortSystem> inner;
        std::unique_ptr<juce::FileOutputStream> stream;
        juce::CriticalSection lock;
    };
}
