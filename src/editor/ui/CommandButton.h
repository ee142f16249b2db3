#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A command button of the panel; its text is set by the panel, which also handles its clicks.
class CommandButton : public juce::TextButton
{
public:
    CommandButton() : juce::TextButton (juce::String()) {}
    ~CommandButton() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandButton)
};
