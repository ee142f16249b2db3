#pragma once

#include "../model/OrvPlus.h"

// What a surface button shows for its control: the note, controller or pitch-bend label of an
// MCP-family message, or the name of the control's HUI function. The kind is the button's own
// (set by the surface), the control is the node the button is bound to, and jogMode decides
// whether the jog buttons stand for the jog wheel (0) or for jog keys.
juce::String mappingText (const OrvPlus&, ControlKind kind, int controlNumber,
                          const juce::ValueTree& control, int jogMode);

// The HUI function index of an address, for a control of the given class: knobs use only the
// second byte, the fader its own table (17 when absent), the jog wheel (jog mode 0) has one
// function, buttons and jog keys the HUI address table (0 when absent).
int huiFunctionOf (ControlKind, int jogMode, int firstByte, int secondByte);

// How many HUI functions a control of the class can choose from.
int huiFunctionCount (ControlKind, int jogMode);

// The jog mode in which the editor shows a control's own mapping: a jog key in the jog mode that
// puts it on the jog buttons (1 for the first pair, 3 for the second), anything else in mode 0,
// as a freshly started editor shows it.
int jogModeShowing (int controlId);
