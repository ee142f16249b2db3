#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the surface sits in the editor's panel and what shows between its buttons: the surface
// is 901 x 500 at (0, 64), and the 701-pixel panel shows its first 701 columns on the panel's grey.
namespace SurfaceFrame
{
    constexpr int top = 64;
    constexpr int width = 901, height = 500;
    constexpr int visibleWidth = 701;
    const juce::Colour panelGrey { 0xffeeeeee };
}
