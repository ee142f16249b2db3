#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the about box: the program's title, its version and build, the maker's notice
// line and a link to the maker's web site.
class AboutComponent : public juce::Component
{
public:
    AboutComponent();
    ~AboutComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static const juce::String noticeLine;

    juce::HyperlinkButton& getLink()   { return link; }

private:
    juce::Label titleLabel, noticeLabel;
    juce::HyperlinkButton link;
    juce::Label versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
