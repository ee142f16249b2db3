// Every text the surface's buttons and the command row show is drawn whole: narrowed to the
// readable minimum where it must be, and cut with an ellipsis only when even that is too wide.
// Checked over the five factory maps and a User Define map whose jog keys and jog wheel send
// controllers 100-127, at every layer, knob bank and jog mode, at 100 % and 200 %.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "editor/ui/EditorPanel.h"
#include "surface/ui/ButtonTextFit.h"
#include "surface/ui/MappableButton.h"

namespace buttonTextFitTests
{
    struct ButtonShown
    {
        juce::String text;
        juce::TextButton* button;
    };

    // Every text on a button of the panel (surface and command row) at each layer, bank and jog
    // mode, keyed by the button's size and text so that each is drawn once.
    std::map<juce::String, ButtonShown> textsOfEveryState (EditorSession& session, ContentComponent& panel)
    {
        std::map<juce::String, ButtonShown> shown;
        auto& surface = panel.parts().surface;

        auto collect = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                    if (button->isVisible() && button->getButtonText().trim().isNotEmpty())
                        shown[juce::String (button->getWidth()) + "x" + juce::String (button->getHeight())
                              + " " + button->getButtonText()] = { button->getButtonText(), button };
        };

        for (int layer = 0; layer < 5; ++layer)
            for (bool upper : { false, true })
                for (int jog = 0; jog <= 4; ++jog)
                {
                    session.selection().currentLayer = layer;
                    session.selection().upperKnobBank = upper;
                    session.selection().jogMode = jog;
                    surface.bindAllButtons();
                    collect (surface);
                    collect (panel.parts().commandRow);
                }

        return shown;
    }

    // The button's picture against its background with the whole text laid on at the decided
    // scale: an ellipsis, a second line or a cut glyph would differ.
    int pixelsDifferingFromWholeText (juce::TextButton& button, const juce::String& text, float zoom)
    {
        // The button has shown other texts since: it is drawn with this one.
        button.setButtonText (text);
        const auto drawn = button.createComponentSnapshot (button.getLocalBounds(), true, zoom);

        button.setButtonText ({});
        auto expected = button.createComponentSnapshot (button.getLocalBounds(), true, zoom);
        button.setButtonText (text);

        const auto font = buttonText::fontFor (button);
        const auto box = buttonText::boxFor (button);
        const auto fit = buttonText::fit (text, font, (float) box.getWidth(), (float) box.getHeight());
        {
            juce::Graphics g (expected);
            g.addTransform (juce::AffineTransform::scale (zoom));
            g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                            .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

            const auto lineFont = font.withHeight (fit.fontHeight);
            const int lineHeight = juce::roundToInt (fit.fontHeight);
            auto rows = fit.lines.size() == 1 ? box : box.withSizeKeepingCentre (box.getWidth(), 2 * lineHeight);

            for (const auto& line : fit.lines)
            {
                const auto row = (fit.lines.size() == 1 ? rows : rows.removeFromTop (lineHeight)).toFloat();
                juce::GlyphArrangement glyphs;
                glyphs.addLineOfText (lineFont, line, row.getX(), row.getY());
                const auto width = glyphs.getBoundingBox (0, -1, true).getWidth();
                if (width > row.getWidth())
                    glyphs.stretchRangeOfGlyphs (0, -1, row.getWidth() / width);
                glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), row.getX(), row.getY(), row.getWidth(), row.getHeight(),
                                      juce::Justification::centred);
                glyphs.draw (g);
            }
        }

        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                const auto a = drawn.getPixelAt (x, y), b = expected.getPixelAt (x, y);
                if (std::abs (a.getRed() - b.getRed()) > 24 || std::abs (a.getGreen() - b.getGreen()) > 24
                    || std::abs (a.getBlue() - b.getBlue()) > 24)
                    ++differing;
            }

        return differing;
    }

    struct FitMapCase
    {
        const char* name;
        Protocol protocol;
        int firstController;   // 0: the factory map; else the jog keys and jog wheel send this and on
    };

    void checkEveryTextFits (const FitMapCase& map, float zoom)
    {
        juce::Desktop::getInstance().setGlobalScaleFactor (zoom);
        FreshSession session;
        session.chooseProtocol (map.protocol);

        if (map.firstController != 0)
            for (int first = map.firstController; first <= 127; first += 5)
            {
                int controller = first;
                for (int n : { 68, 69, 70, 71, 85 })
                {
                    session.model().setControlType (n, 11);
                    session.model().setControlValue (n, juce::jmin (127, controller++));
                }
            }

        ContentComponent panel (session);
        const auto texts = textsOfEveryState (session, panel);
        ASSERT_FALSE (texts.empty());

        for (const auto& [key, shown] : texts)
        {
            const auto box = buttonText::boxFor (*shown.button);
            const auto fit = buttonText::fit (shown.text, buttonText::fontFor (*shown.button),
                                              (float) box.getWidth(), (float) box.getHeight());
            EXPECT_FALSE (fit.elided) << map.name << " at " << zoom * 100 << " %: \"" << shown.text << "\" is cut on a "
                                      << key.upToFirstOccurrenceOf (" ", false, false) << " button";
            if (! fit.elided)
                EXPECT_LT (pixelsDifferingFromWholeText (*shown.button, shown.text, zoom), 3)
                    << map.name << " at " << zoom * 100 << " %: \"" << shown.text << "\" is not drawn whole";
        }

        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    }

    const FitMapCase fitMaps[] { { "Mackie", Protocol::mackie, 0 },
                           { "Logic Pro", Protocol::logic, 0 },
                           { "Pro Tools", Protocol::proTools, 0 },
                           { "User Define (MCP)", Protocol::usrdefMcp, 0 },
                           { "User Define (HUI)", Protocol::usrdefHui, 0 } };

    TEST (ButtonTextFit, EveryTextOfTheFactoryMapsIsDrawnWhole)
    {
        for (const auto& map : fitMaps)
            for (float zoom : { 1.0f, 2.0f })
                checkEveryTextFits (map, zoom);
    }

    // Each of controllers 100-127 in turn on each jog key and the jog wheel, all five shown on the
    // two jog buttons of 45 pixels by some jog mode.
    TEST (ButtonTextFit, ControllersUpTo127OnTheJogKeysAreDrawnWhole)
    {
        for (int start = 100; start < 105; ++start)
            for (float zoom : { 1.0f, 2.0f })
                checkEveryTextFits ({ "User Define (MCP), controllers from 100", Protocol::usrdefMcp, start }, zoom);
    }

    // The decision itself: whole while it fits, narrowed down to the minimum, cut below it.
    TEST (ButtonTextFit, NarrowsDownToTheMinimumThenElides)
    {
        const juce::Font font (16.0f);
        const auto natural = [&] (const juce::String& t) { juce::GlyphArrangement g; g.addLineOfText (font, t, 0, 0);
                                                           return g.getBoundingBox (0, -1, false).getWidth(); };
        const auto w = natural ("CC60");
        ASSERT_GT (w, 20.0f);

        EXPECT_EQ (buttonText::fit ("CC60", font, w + 1, 20).scale, 1.0f);
        EXPECT_FALSE (buttonText::fit ("CC60", font, w + 1, 20).elided);
        EXPECT_NEAR (buttonText::fit ("CC60", font, w * 0.75f, 20).scale, 0.75f, 0.02f);
        EXPECT_FALSE (buttonText::fit ("CC60", font, w * 0.75f, 20).elided);
        EXPECT_FALSE (buttonText::fit ("CC60", font, w * (buttonText::minimumScale + 0.02f), 40).elided);
        EXPECT_TRUE (buttonText::fit ("CC60", font, w * (buttonText::minimumScale - 0.02f), 40).elided);
        EXPECT_FALSE (buttonText::fit ("  CC60  ", font, w + 1, 20).elided);   // blanks around are not drawn
        EXPECT_FALSE (buttonText::fit ({}, font, 0, 0).elided);

        // A text with a blank goes on two lines of half the box's height before it is cut; the
        // break leaves the wider half narrowest.
        const auto two = buttonText::fit ("Tape Trspt", font, natural ("Trspt") * 0.8f, 40);
        ASSERT_FALSE (two.elided);
        EXPECT_EQ (two.lines, juce::StringArray ({ "Tape", "Trspt" }));
        EXPECT_EQ (two.fontHeight, 16.0f);
        EXPECT_EQ (buttonText::fit ("Tape Trspt", font, natural ("Trspt") * 0.8f, 20).fontHeight, 10.0f);
        EXPECT_TRUE (buttonText::fit ("Tape Trspt", font, natural ("Trspt") * 0.5f, 40).elided);
        EXPECT_EQ (buttonText::fit ("a b cccccc", font, natural ("a b") * 1.5f, 40).lines, juce::StringArray ({ "a b", "cccccc" }));
    }
}
