#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE on Windows hands a window's pending repaints to the screen only on a vertical blank that
// it waits for through DXGI. Wine does not implement that wait, so under Wine a window is drawn
// once and never again. Where the program runs under Wine, and only there, this pushes the
// pending repaints of every window out sixty times a second. On Windows itself it does nothing.
class WineRepaints : private juce::Timer
{
public:
    WineRepaints();
    ~WineRepaints() override;

    // True when the program runs under Wine: Wine's ntdll exports wine_get_version, Windows's
    // does not.
    static bool runningUnderWine();

private:
    void timerCallback() override;
};
