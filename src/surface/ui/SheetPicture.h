#pragma once

#include "../MapSheet.h"
#include <juce_graphics/juce_graphics.h>

// The sheet of a map drawn as one page, A4 in proportion and portrait: its heading, then its
// groups as the device has them, each control a cell with its name, the editor's text on it and
// its message. The page is 620 x 877 times `scale` (1,240 pixels wide at 2); no display is needed.
namespace SheetPicture
{
    constexpr int pageWidth = 620, pageHeight = 877;

    juce::Image draw (const mapsheet::Sheet&, int scale);
}
