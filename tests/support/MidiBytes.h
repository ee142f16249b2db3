#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// The raw bytes of a MIDI message, for comparing what went over a port with what was expected.
inline std::vector<juce::uint8> bytesOf (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}
