#pragma once

#include "../../model/LoadAccount.h"

// What a load filled in or changed, in one text for the status line, its tooltip and
// `mapora show`: "86 controls missing from the file send Note 0, channel 1; 2 values out of
// range were clamped (Channel 1, layer 1)". Empty when the map is what the file says.
juce::String loadAccountText (const LoadAccount&);
