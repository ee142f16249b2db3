#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An embedded image drawn into a rectangle of the panel at the screen's own pixel size: the
// image is kept larger than the panel shows it at 100 %, so that the zoomed editor draws it
// crisp, and it is scaled down once per size (by halves, then the rest), which keeps thin lines
// and letters smooth where a single large step down would drop pixels.
class ScreenSizedImage
{
public:
    explicit ScreenSizedImage (const juce::Image& source);

    void draw (juce::Graphics&, juce::Rectangle<int> area);

    const juce::Image& getSource() const   { return source; }

    // The source scaled down to width x height as draw() does it.
    static juce::Image scaledDown (const juce::Image& source, int width, int height);

private:
    juce::Image source, sized;
};
