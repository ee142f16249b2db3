#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the surface sits in the editor's panel and what shows between its buttons: the surface
// is 901 x 500 at (0, 64), and the 701-pixel panel shows its first 701 columns over the panel's
// background. The editor and the pictures of a map paint that background with the one function
// below, so a picture shows the surface exactly as the editor does.
namespace SurfaceFrame
{
    constexpr int top = 64;
    constexpr int width = 901, height = 500;
    constexpr int visibleWidth = 701;
    const juce::Colour panelGrey { 0xffeeeeee };

    // The panel's background in its own coordinates: the grey, the rounded plate the surface
    // sits on, and the rule between the channel strips and the knobs.
    void paintPanelBackground (juce::Graphics&, int panelWidth);
}
