/*
 * Draws the image from a cached copy whose size in physical pixels matches the area, and rebuilds
 * that copy from the full source when the size changes.
 */
#include "ScreenSizedImage.h"

ScreenSizedImage::ScreenSizedImage (const juce::Image& s) : source (s)
{
}

juce::Image ScreenSizedImage::scaledDown (const juce::Image& image, int width, int height)
{
    if (! image.isValid() || width <= 0 || height <= 0)
        return {};

    auto scaled = image;

    // With a 1000x400 source and a 200x90 target this gives 500x200, then 250x100; 250 is under
    // 400, so the halving stops and the step below goes to 200x90.
    while (scaled.getWidth() >= 2 * width && scaled.getHeight() >= 2 * height)
        scaled = scaled.rescaled (scaled.getWidth() / 2, scaled.getHeight() / 2, juce::Graphics::highResamplingQuality);

    if (scaled.getWidth() != width || scaled.getHeight() != height)
        scaled = scaled.rescaled (width, height, juce::Graphics::highResamplingQuality);

    return scaled;
}

void ScreenSizedImage::draw (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::roundToInt ((float) area.getWidth() * scale);
    const auto height = juce::roundToInt ((float) area.getHeight() * scale);

    if (sized.getWidth() != width || sized.getHeight() != height)
        sized = scaledDown (source, width, height);

    g.drawImage (sized, area.toFloat());
}
