#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The editor's zoom for high-density screens: the whole window, its dialogs, boxes, menus and
// the firmware wizard drawn at one of a few fixed sizes, in percent of the editor's own pixels.
// Ctrl+= (Ctrl++) goes one step up, Ctrl+- one step down, Ctrl+0 back to 100 %.
namespace zoom
{
    inline constexpr std::array<int, 5> steps { 100, 125, 150, 175, 200 };
    inline constexpr int normal = 100;

    // One step up (down) from `percent`; the largest (smallest) step stays where it is. A zoom
    // between two steps goes to the nearer one in that direction.
    int nextStep (int percent);
    int previousStep (int percent);

    // The step nearest a scale factor (1.5 is 150 %); below the first step or past the last, that
    // step. Halfway between two steps, the larger.
    int nearestStep (double scale);

    // The zoom kept in the settings, if it is one of the steps.
    bool isStep (int percent);

    struct Size
    {
        int width = 0, height = 0;
    };

    // Room for the window on the screen, in the screen's own pixels: the window's content at
    // 100 %, the window manager's frame around it (which does not zoom), and the screen's area
    // for windows.
    struct ScreenRoom
    {
        Size contentAtNormal;
        Size frame;
        Size available;
    };

    // Whether the window fits the room at `percent`.
    bool fits (int percent, const ScreenRoom&);

    // The largest step up to `wanted` at which the window fits; 100 % when none does (the window
    // cannot be smaller than its own pixels).
    int fittingStep (int wanted, const ScreenRoom&);

    // The status line's report of a change: "Zoom 150 %"; and of a zoom the screen cannot hold:
    // "Zoom 200 % does not fit this screen: 150 %".
    juce::String changedText (int percent);
    juce::String doesNotFitText (int wanted, int fitted);
}
