#pragma once

#include <juce_core/juce_core.h>
#include <optional>

namespace tarvik
{
    // The files of the program's own library (resources/library/), built into the program: its
    // catalogue, "catalogue.xml", and the maps it lists. Nothing when there is no such file.
    std::optional<juce::MemoryBlock> builtInLibraryFile (const juce::String& fileName);
}
