#pragma once

#include "../model/Enumerations.h"

// The names the editor shows for what a control sends: notes, controllers, pitch bends, the
// functions of the Mackie layouts of the DAWs and the HUI functions. Every lookup gives the empty
// text for an index outside its table.

juce::String noteName (int note);
juce::String controllerName (int controller);
juce::String pitchBendName (int value);

// Mackie function name of a note: the Logic layout for logic, the plain Mackie layout for the
// other MCP-family protocols.
juce::String functionName (Protocol, int note);

// Name of a note in the layout of the map's DAW reference; midi-values names the note itself.
juce::String dawFunctionName (DawMode, int note);

// Name of HUI choice `index` for a control of the kind. Jog-wheel controls stand for the jog keys
// (the full HUI function list) while jogMode is not 0, and for the jog wheel's single function
// otherwise; callers pass the editor's jog mode.
juce::String huiFunctionName (ControlKind, int index, int jogMode);

// Name of a note-type control's data number under the logic protocol.
juce::String logicNoteLabel (ControlKind, int note);
