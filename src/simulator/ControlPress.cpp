/*
 * Turns one stored record into the MIDI messages of a press, keeping no state: byte 0 selects the
 * message type, the low four bits of byte 1 the channel, and byte 2 the note or controller number.
 */
#include "ControlPress.h"
#include "../model/Controls.h"

namespace simulator
{
std::vector<juce::MidiMessage> messagesOfPress (const Programming& programming, int controlId)
{
    constexpr int hui = 1;
    constexpr juce::uint8 pressed = 127, released = 0;
    constexpr int clockwiseStep = 1, pitchCentre = 0x2000;

    if (programming.family == hui || ! isControlId (controlId)
        || (size_t) controlId > programming.records.size())
        return {};

    // Ids count from 1 and records from 0, so id 87 reads records[86].
    const auto& record = programming.records[(size_t) controlId - 1];
    // JUCE counts channels from 1, so a stored 0x0F becomes channel 16.
    const auto channel = (record[1] & 0x0F) + 1;
    const auto number = record[2] & 0x7F;
    const auto kind = kindOfControl (controlId);

    switch (record[0])
    {
        case 0x09:
            return { juce::MidiMessage::noteOn (channel, number, pressed),
                     juce::MidiMessage::noteOff (channel, number, released) };
        case 0x0B:
            return { juce::MidiMessage::controllerEvent (channel, number,
                         kind == ControlKind::knob || kind == ControlKind::jogWheel ? clockwiseStep : pressed) };
        case 0x0E:
            return { juce::MidiMessage::pitchWheel (channel, pitchCentre) };
        default:
            return {};
    }
}
}
