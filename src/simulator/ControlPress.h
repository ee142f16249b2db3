#pragma once

#include "ProgrammingDecoder.h"

namespace simulator
{
    // What the device sends when the user plays one of its controls, by the programming it holds:
    // a note control a note on with velocity 127 then its note off with velocity 0, a controller
    // one value (one step clockwise for a knob or the jog wheel, 127 for anything else), the
    // pitch-bend control one bend to the centre. Nothing for an id outside 1-87, for a record
    // of no such message, or under the HUI family (its records hold HUI addresses, which this
    // simulation does not play).
    std::vector<juce::MidiMessage> messagesOfPress (const Programming&, int controlId);
}
