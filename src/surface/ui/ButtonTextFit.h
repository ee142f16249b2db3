#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How a button's text is drawn whole. JUCE's text buttons indent their text by up to ten pixels
// on each side and give up early: a text wider than its box at 0.7 of its width is cut with an
// ellipsis ("C..." for "CC60" on a jog key), or one with a blank is set on two lines at 8 pixels.
// Here a text narrows down to `minimumScale` of its width on one line; a text with a blank that
// is wider than that goes on two lines at half the box's height ("Tape" over "Trspt"), narrowed
// in the same way; only a text that fits neither way is cut.
namespace buttonText
{
    // Below this, glyphs of the button font run into each other.
    constexpr float minimumScale = 0.6f;

    struct Fit
    {
        float scale = 1.0f;          // of the widest line's natural width, minimumScale to 1
        bool elided = false;         // cut with an ellipsis: too wide even at minimumScale
        juce::StringArray lines;     // what is drawn: the text on one line, or its two halves
        float fontHeight = 0.0f;     // of the lines' font
    };

    // The decision for `text` in `font` in a box of `width` by `height`. A line's width is
    // measured as JUCE's drawFittedText lays it out, which narrows it by the same rule.
    Fit fit (const juce::String& text, const juce::Font& font, float width, float height);

    // The font and the box a button's text is fitted into.
    juce::Font fontFor (juce::TextButton&);
    juce::Rectangle<int> boxFor (const juce::TextButton&);

    // The look-and-feel's text colour for the button, its text fitted as above.
    void draw (juce::Graphics&, juce::TextButton&);

    // A button's paint with its text drawn so: the look-and-feel's background, then the text.
    void paint (juce::Graphics&, juce::TextButton&, bool highlighted, bool down);
}
