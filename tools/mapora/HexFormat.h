#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace mapora
{
    // "8F 7F 7F": every byte of the message as two upper-case hex digits, one blank between.
    inline juce::String toHexLine (const juce::MidiMessage& message)
    {
        return juce::String::toHexString (message.getRawData(), message.getRawDataSize()).toUpperCase();
    }
}
