#pragma once

#include "link/WireText.h"

namespace mapora
{
    // "8F 7F 7F": every byte of the message as two upper-case hex digits, one blank between.
    inline juce::String toHexLine (const juce::MidiMessage& message)  { return midiHexLine (message); }
}
