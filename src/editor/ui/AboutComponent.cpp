/*
 * Builds the about box at 500 by 278 pixels from three labels and a link. The constructor sets up
 * the children first and calls setSize last, which triggers resized to place them with their texts
 * and fonts already in place. setUp gives the labels one shared read-only look, while the link
 * gets its own colour and tooltip.
 */
#include "AboutComponent.h"
#include "MaporaVersion.h"

// Must stay defined above noticeWidth, which reads its length during static initialisation: within
// one source file that runs in order of definition. The 42 characters here give 42 * 15 / 3 = 210
// pixels.
const juce::String AboutComponent::noticeLine { "Copyright (C) Tarvik. All rights reserved." };

namespace
{
    const juce::Colour textColour { 0xffeeeeee };

    // The notice label is as wide as 5 pixels per character of the line, worked out once.
    const int noticeWidth = (int) ((float) AboutComponent::noticeLine.length() * 15.0f * 0.33333334f);

    void setUp (juce::Label& label, const juce::String& text, const juce::Font& font, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (font);
        label.setJustificationType (justification);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, textColour);
        label.setColour (juce::TextEditor::textColourId, textColour);
        label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }
}

AboutComponent::AboutComponent()
    : link ("About Us", juce::URL (MAPORA_MAKER_WEB_ADDRESS))
{
    addAndMakeVisible (titleLabel);
    setUp (titleLabel, "Zelvix Mapora",
           juce::Font (juce::Font::getDefaultSansSerifFontName(), 50.0f, juce::Font::plain).withTypefaceStyle ("Bold"),
           juce::Justification::centred);

    addAndMakeVisible (noticeLabel);
    setUp (noticeLabel, noticeLine, juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"),
           juce::Justification::centredLeft);

    addAndMakeVisible (link);
    link.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xffff0000));
    link.setTooltip (MAPORA_MAKER_WEB_ADDRESS);

    addAndMakeVisible (versionLabel);
    setUp (versionLabel, juce::String ("V") + MaporaVersion::text + " Build " + juce::String (86),
           juce::Font (18.0f, juce::Font::plain).withTypefaceStyle ("Regular"), juce::Justification::centred);

    setSize (500, 278);
}

AboutComponent::~AboutComponent() = default;

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
}

void AboutComponent::resized()
{
    // At a width of 500 the title spans x 10 to 490, and its bottom edge, 72 + 56 = 128, is where
    // the version label starts. The notice ends at 13 + 210 = 223, well left of the link at 393; a
    // longer notice line widens its label towards the link. The link's y follows the height, 278 -
    // 36 = 242, but the notice's 243 is fixed, so a new height needs both looked at.
    const auto w = getWidth(), h = getHeight();
    titleLabel.setBounds (w / 2 - 240, 72, 480, 56);
    noticeLabel.setBounds (13, 243, noticeWidth, 24);
    link.setBounds (393, h - 36, 94, 24);
    versionLabel.setBounds (w / 2 - 234, 128, 150, 24);
}
