#pragma once

#include "MidiPorts.h"

namespace midiports
{
    // The operating system's MIDI ports through JUCE's MidiOutput and MidiInput.
    class SystemMidiPorts : public PortSystem
    {
    public:
        // On Linux, ALSA's own error messages are silenced for the whole process (see the source).
        SystemMidiPorts();

        juce::StringArray getOutputNames() override;
        juce::StringArray getInputNames() override;
        std::unique_ptr<OutputPort> openOutput (int index) override;
        std::unique_ptr<InputPort> openInput (int index, juce::MidiInputCallback&) override;
    };
}
