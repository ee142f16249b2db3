#pragma once

#include <juce_core/juce_core.h>

class OrvPlus;

// Sends the model's current map to the output port whose name the model keeps, opening the port
// for this one transmission. The link does the sending and the model only keeps what is sent, so
// the model needs nothing of the ports. A failure carries the text the user sees.
juce::Result sendMapping (OrvPlus&);
