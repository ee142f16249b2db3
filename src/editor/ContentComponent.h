#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's single panel, shown as the main window's content.
class ContentComponent : public juce::Component
{
public:
    ContentComponent();

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
