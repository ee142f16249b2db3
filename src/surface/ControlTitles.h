#pragma once

#include <juce_core/juce_core.h>

// Names of the device's physical controls, as a user reads them on the device: "Channel 3,
// layer 2", "Knob 2, upper bank", "Fader", "Jog key left". The editor's accessible titles and
// the command-line tool share them, so one control has one name everywhere.

// The name of control `controlId` (1-87); any other number gives "Control N".
juce::String controlTitle (int controlId);

// The name of one of the surface's editor-only buttons (layer, knob bank, lock, jog mode:
// ids 100-111) or of the master button (id 0); any other number gives the empty text.
juce::String editorButtonTitle (int fixedId);

// What a control sends, for a reader that cannot see the button: its mapping text, or that it
// sends nothing the editor can name.
juce::String controlDescription (const juce::String& mappingText);
