#pragma once

#include "../../surface/ui/ButtonTextFit.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A command button of the panel; its text is set by the panel, which also handles its clicks.
// With the keyboard focus it acts on Space as on Return, as buttons do on every desktop.
class CommandButton : public juce::TextButton
{
public:
    CommandButton() : juce::TextButton (juce::String()) {}
    ~CommandButton() override = default;

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress::spaceKey && isEnabled())
        {
            triggerClick();
            return true;
        }

        return juce::TextButton::keyPressed (key);
    }

protected:
    // "Firmware Upgrade" on one line, narrowed, rather than JUCE's two lines of 8-pixel text.
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        buttonText::paint (g, *this, highlighted, down);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandButton)
};
