#pragma once

#include "../../surface/SelectionState.h"
#include "../../model/OrvPlus.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>

// Touch to select: the user touches a control on the device, the device sends that control's
// message, and the editor selects the control that sends it, exactly as a click on the surface
// would, switching layer, knob bank or jog mode so that a button shows it. The quickest way to
// find which of the 87 controls sits behind a physical knob or key.

// The control of the current protocol whose record in the working tables sends `message`:
// notes and controllers by type, channel and number, pitch bend by channel alone. A key's press
// counts, not its release (a note off, or a note on with velocity 0). Nothing under the HUI
// family, whose records hold no plain messages. When several controls send the same message,
// `preferred` (the selected control) wins if it is one of them, else the lowest id.
std::optional<int> touchedControl (const OrvPlus&, const juce::MidiMessage&, int preferred = 0);

// The state a message from the device leads to, or nothing when it selects nothing: the touched
// control selected as a click on it selects it (clickOnSurface), its layer, knob bank or jog mode
// shown.
std::optional<SelectionState> selectionForTouch (const OrvPlus&, const SelectionState& current,
                                                 const juce::MidiMessage&);

// The state a batch of messages leads to, taken in order, each from the state the one before
// left; nothing when none of them selects anything.
std::optional<SelectionState> selectionForTouches (const OrvPlus&, const SelectionState& current,
                                                   const juce::Array<juce::MidiMessage>&);
