#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// "8F 7F 7F": every byte of a MIDI message as two upper-case hex digits, one blank between; the
// form of `mapora stream` and of every wire log.
inline juce::String midiHexLine (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize()).toUpperCase();
}
