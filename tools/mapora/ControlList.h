#pragma once

#include <juce_core/juce_core.h>
#include <optional>
#include <vector>

namespace mapora
{
    // A list of controls as the commands of many controls take it: ids and ranges separated by
    // commas, "1-8,45,47", in the order given (a range counts upwards, so its first id is at most
    // its last). Every id lies in 1-87; no blanks and no empty parts. Nothing when malformed.
    std::optional<std::vector<int>> controlList (const juce::String& text);
}
