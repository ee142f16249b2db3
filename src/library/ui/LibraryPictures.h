#pragma once

#include "../LibraryEntry.h"
#include <juce_graphics/juce_graphics.h>

// Pictures of a library map, drawn here from the map's own bytes (never a picture a server sent)
// by the same code as the editor's surface and its exported sheet. Invalid images for bytes that
// do not load as a map.
namespace librarypictures
{
    // The surface as the editor shows the map at layer 1, lower knob bank, jog mode 0, nothing
    // selected: 701 x 500 pixels.
    juce::Image surface (const juce::MemoryBlock& map);

    // The map's sheet, headed with the entry's title, at the given scale (620 x 877 times it).
    juce::Image sheet (const juce::MemoryBlock& map, const tarvik::LibraryEntry&, int scale);
}
