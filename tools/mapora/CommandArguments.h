#pragma once

#include <juce_core/juce_core.h>
#include <optional>

namespace mapora
{
    // A whole decimal number and nothing else (no sign, no blanks, at most 9 digits), or nothing.
    std::optional<int> wholeNumber (const juce::String& text);

    // A path from the command line, read against the folder the tool was started in.
    juce::File argumentFile (const juce::String& path);
}
