/*
 * Splits each byte in two because a MIDI data byte holds only seven bits.
 */
#include "WireUnits.h"

namespace wireunits
{
juce::MidiMessage byteMessage (int value)
{
    // 0x1A5 keeps A5 and travels as 9F 0A 05.
    const auto b = (unsigned) value & 0xFFu;
    return juce::MidiMessage (0x9F, (int) (b >> 4), (int) (b & 0x0Fu));
}

juce::MidiMessage frameStartMarker()
{
    return juce::MidiMessage (0x8F, 0x7F, 0x7F);
}
}
