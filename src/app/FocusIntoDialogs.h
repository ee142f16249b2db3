#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// When a dialog window itself takes the keyboard focus (as JUCE's windows do when the system
// gives them the focus), the focus goes on to its first control: a window that has the focus
// itself cannot be left with Tab, and none of its controls hears Space or Return. Message boxes
// handle their keys themselves and the main window keeps its own rule, so they are left alone.
class FocusIntoDialogs : private juce::FocusChangeListener
{
public:
    explicit FocusIntoDialogs (const juce::Component& mainWindow);
    ~FocusIntoDialogs() override;

private:
    void globalFocusChanged (juce::Component* focused) override;

    const juce::Component& mainWindow;
};
