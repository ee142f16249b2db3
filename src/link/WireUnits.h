#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The two units that both the mapping transmission and the firmware upload are made of.
namespace wireunits
{
    // 9F hi lo: a note-on on channel 16 whose data bytes carry one byte's high and low four
    // bits. Only the low eight bits of the value are carried.
    juce::MidiMessage byteMessage (int value);

    // 8F 7F 7F: note-off, channel 16, note 127, velocity 127.
    juce::MidiMessage frameStartMarker();
}
