#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one main window: fixed size, minimise and close only, the editor panel as its content.
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& title);

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
