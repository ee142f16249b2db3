/*
 * Paints from back to front: grey, plate, outline, rule. Only the plate's width follows panelWidth
 * (677 for 701); the other measurements are fixed.
 */
#include "SurfaceFrame.h"

void SurfaceFrame::paintPanelBackground (juce::Graphics& g, int panelWidth)
{
    g.fillAll (panelGrey);

    const juce::Rectangle<float> plate (12.0f, 12.0f, (float) panelWidth - 24.0f, 555.0f);
    g.setColour (juce::Colour (0xffc8c8c8));
    g.fillRoundedRectangle (plate, 15.0f);
    g.setColour (juce::Colour (0xffbbbbbb));
    g.drawRoundedRectangle (plate, 15.0f, 2.0f);

    const float x = 20.0f + 141.42857f;
    g.setColour (juce::Colour (0xff555555));
    g.drawLine (x, 276.0f, x, 521.0f, 3.0f);
}
