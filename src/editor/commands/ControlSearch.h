#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Go to Control: the controls whose title or number fits what the user typed, best first.
// "channel 3 layer 2", "fader", "knob 2 upper", "27". Each typed word must begin a word of the
// control's title (a number must be the whole number), in any order; a lone number is also the
// control's id, which then comes first. Among the rest, the title with the fewest words beyond
// the typed ones comes first, then one whose words come in the order typed, then the lower id.
struct ControlMatch
{
    int id = 0;
    juce::String title;   // as the surface names the control to a screen reader
};

std::vector<ControlMatch> searchControls (const juce::String& typed);
