#pragma once

#include <juce_core/juce_core.h>

// The en dash of every range the program writes ("Note 36–43", "Channel 1–8, layer 2"); the
// sources stay ASCII, so it is spelt once here in UTF-8.
inline const juce::String enDash { juce::CharPointer_UTF8 ("\xe2\x80\x93") };
