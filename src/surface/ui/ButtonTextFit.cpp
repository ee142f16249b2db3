/*
 * Fits a button's text into its box and paints the button with it. draw takes the box and font
 * from boxFor and fontFor, and lets fit choose between one line, two lines and a cut line. It then
 * hands each line to JUCE's drawFittedText with the same minimumScale that fit reckoned with; the
 * two must stay equal, or the drawing would no longer follow the decision.
 */
#include "ButtonTextFit.h"

namespace buttonText
{
    namespace
    {
        // Inside the rounded outline of JUCE's button background (corner 6 at most).
        constexpr int sideIndent = 3;
    }

    // The width JUCE's GlyphArrangement::addFittedText measures: from the trimmed text's first
    // glyph's left edge to its last glyph's right edge.
    float lineWidth (const juce::String& text, const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text.trim(), 0.0f, 0.0f);
        const int n = glyphs.getNumGlyphs();
        return n == 0 ? 0.0f : glyphs.getGlyph (n - 1).getRight() - glyphs.getGlyph (0).getLeft();
    }

    // JUCE squashes a line only while it stays below the box at the minimum (addFittedText).
    bool fitsNarrowed (float natural, float width)   { return natural * minimumScale < width; }
    // Wider than the box, the scale stays above minimumScale as long as fitsNarrowed held for the
    // same numbers.
    float scaleFor (float natural, float width)      { return natural <= width ? 1.0f : width / natural; }

    Fit fit (const juce::String& text, const juce::Font& font, float width, float height)
    {
        const auto shown = text.trim();
        const auto natural = lineWidth (shown, font);

        // In a box 39 wide, a text of 60 needs 36 at the minimum scale and stays on one line at 39
        // / 60 = 0.65; one of 70 needs 42 and goes on to the breaks below. An empty text leaves
        // here too, as one empty line, so draw can still read the first line.
        if (natural <= 0.0f || fitsNarrowed (natural, width))
            return { scaleFor (natural, width), false, { shown }, font.getHeight() };

        // Two lines, broken at the blank that leaves the wider half narrowest.
        const auto halfFont = font.withHeight (juce::jmin (font.getHeight(), height / 2.0f));
        // The answer when no break fits: the whole text on one line, marked as cut.
        Fit best { minimumScale, true, { shown }, font.getHeight() };
        float bestWidth = 0.0f;

        // The trimmed text cannot start with a blank, so the loop ends when indexOfChar gives -1.
        // Without a blank it never runs.
        for (int blank = shown.indexOfChar (' '); blank > 0; blank = shown.indexOfChar (blank + 1, ' '))
        {
            const auto first = shown.substring (0, blank).trim(), second = shown.substring (blank + 1).trim();
            const auto wider = juce::jmax (lineWidth (first, halfFont), lineWidth (second, halfFont));

            // While best is still the cut line, the first break that fits is taken whatever
            // bestWidth holds; after that only a narrower one replaces it, so of two equal breaks
            // the earlier stays.
            if (fitsNarrowed (wider, width) && (best.elided || wider < bestWidth))
            {
                best = { scaleFor (wider, width), false, { first, second }, halfFont.getHeight() };
                bestWidth = wider;
            }
        }

        return best;
    }

    juce::Font fontFor (juce::TextButton& button)
    {
        return button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
    }

    juce::Rectangle<int> boxFor (const juce::TextButton& button)
    {
        // The height JUCE gives the text (LookAndFeel_V2::drawButtonText).
        const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
        // A button 45 wide leaves 45 - 2 * 3 = 39 for the text. The lower limit of 0 keeps a tiny
        // button from giving a negative size, and draw skips an empty box.
        return { sideIndent, yIndent, juce::jmax (0, button.getWidth() - 2 * sideIndent),
                 juce::jmax (0, button.getHeight() - 2 * yIndent) };
    }

    void draw (juce::Graphics& g, juce::TextButton& button)
    {
        const auto box = boxFor (button);

        if (box.isEmpty())
            return;

        const auto font = fontFor (button);
        const auto decided = fit (button.getButtonText(), font, (float) box.getWidth(), (float) box.getHeight());
        g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId)
                         .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

        // Covers the cut text as well: drawFittedText, held to one line, puts in the ellipsis
        // itself.
        if (decided.lines.size() == 1)
        {
            g.setFont (font);
            g.drawFittedText (decided.lines[0], box, juce::Justification::centred, 1, minimumScale);
            return;
        }

        // The two lines together, centred in the box, as JUCE centres its own two.
        g.setFont (font.withHeight (decided.fontHeight));
        const auto lineHeight = juce::roundToInt (decided.fontHeight);
        auto lines = box.withSizeKeepingCentre (box.getWidth(), 2 * lineHeight);
        // removeFromTop takes the upper half off the rectangle, so what remains for the next call
        // is the lower half; the two calls must keep this order.
        g.drawFittedText (decided.lines[0], lines.removeFromTop (lineHeight), juce::Justification::centred, 1, minimumScale);
        g.drawFittedText (decided.lines[1], lines, juce::Justification::centred, 1, minimumScale);
    }

    void paint (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
    {
        auto& lf = button.getLookAndFeel();
        // The background comes first, since the text is drawn over it.
        lf.drawButtonBackground (g, button, button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                                        : juce::TextButton::buttonColourId),
                                 highlighted, down);
        draw (g, button);
    }
}
