#pragma once

#include "../LibraryMaps.h"
#include <juce_graphics/juce_graphics.h>

// Pictures of a library map, drawn here from the map itself as read from its bytes (never a
// picture a server sent) by the same code as the editor's surface and its exported sheet.
// Invalid images for a map that does not load.
namespace librarypictures
{
    // The surface as the editor shows the map at layer 1, lower knob bank, jog mode 0, nothing
    // selected: 701 x 500 pixels. `map` as OrvPlus::readMappingData reads it.
    juce::Image surface (const juce::ValueTree& map);

    // The map's sheet, headed with its entry's title, at the given scale (620 x 877 times it).
    juce::Image sheet (const tarvik::LibraryMap&, int scale);
}
