#include "MaporaLookAndFeel.h"

namespace
{
    // JUCE lays the box out (AlertWindow::updateLayout, not a look-and-feel call) for a text
    // that starts 80 pixels in, and LookAndFeel_V4 widens the box by 50 on top: an icon column
    // of 80 holds the margin, a 48-pixel icon and the gap to the text.
    constexpr int boxMargin = 20;
    constexpr int iconSide = 48;
    constexpr int iconToText = 16;

    void drawAlertIcon (juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<int> area)
    {
        // LookAndFeel_V4's shapes, colours and glyphs, at a size that fits the box.
        const auto r = area.toFloat();
        juce::Path icon;
        juce::juce_wchar character;
        juce::Colour colour;
        auto glyphArea = r;

        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            character = '!';
            icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
            colour = juce::Colour (0x66ff2a00);
            // Centred on the whole square, as JUCE places it, the mark runs into the triangle's tip.
            glyphArea = r.withTrimmedTop (r.getHeight() * 0.28f).withTrimmedBottom (r.getHeight() * 0.06f);
        }
        else
        {
            character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (r);
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
        }

        // The glyph is cut out of the shape.
        juce::GlyphArrangement glyph;
        glyph.addFittedText ({ glyphArea.getHeight() * 0.9f, juce::Font::bold }, juce::String::charToString (character),
                             glyphArea.getX(), glyphArea.getY(), glyphArea.getWidth(), glyphArea.getHeight(),
                             juce::Justification::centred, false);
        glyph.createPath (icon);
        icon.setUsingNonZeroWinding (false);

        g.setColour (colour);
        g.fillPath (icon);
    }
}

void MaporaLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                      const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // A box without an icon centres its text and was never at fault.
    if (alert.getAlertType() == juce::MessageBoxIconType::NoIcon)
    {
        LookAndFeel_V4::drawAlertBox (g, alert, textArea, textLayout);
        return;
    }

    // The frame and background exactly as LookAndFeel_V4 draws them.
    constexpr auto cornerSize = 4.0f;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    const juce::Rectangle<int> icon (boxMargin, boxMargin, iconSide, iconSide);
    drawAlertIcon (g, alert.getAlertType(), icon);

    // The title's first line level with the top of the icon; the layout's width was fixed by
    // the window, so the text wraps where JUCE decided and only moves.
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    const auto textLeft = icon.getRight() + iconToText;
    textLayout.draw (g, juce::Rectangle<int> (textLeft, icon.getY(), bounds.getRight() - textLeft,
                                              bounds.getHeight() - icon.getY()).toFloat());
}
