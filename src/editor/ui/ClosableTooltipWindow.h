#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The panel's tooltips. A tip shows in a window of its own, which the window manager (or any
// X client) may ask to close; JUCE's tooltip window ignores that and asserts. Closing it hides
// the tip, as moving the mouse away would.
class ClosableTooltipWindow : public juce::TooltipWindow
{
public:
    using juce::TooltipWindow::TooltipWindow;

    void userTriedToCloseWindow() override   { hideTip(); }
};
