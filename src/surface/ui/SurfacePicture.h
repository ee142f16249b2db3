#pragma once

#include "../SelectionState.h"
#include "../../model/OrvPlus.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The device surface drawn off-screen, as the editor's panel shows it for a layer, knob bank and
// jog mode: the surface's own buttons and labels bound to the model's current map, on the panel's
// grey, nothing lit. No display is needed. The image is the surface part of the panel (701 x 500)
// times `scale`. Binding rewrites the current map's derived properties from the working tables,
// as the editor does at every protocol change.
juce::Image drawSurfacePicture (OrvPlus&, const SelectionState&, int scale);
