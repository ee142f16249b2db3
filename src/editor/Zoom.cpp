/*
 * Picks and tests zoom percentages against the fixed table of steps, and words the reports of a
 * change. nextStep, previousStep and fittingStep take the first step that passes while scanning
 * from one end, so they rely on the table's ascending order.
 */
#include "Zoom.h"
#include <algorithm>
#include <cmath>

namespace zoom
{
    int nextStep (int percent)
    {
        for (auto step : steps)
            if (step > percent)
                return step;

        return steps.back();
    }

    int previousStep (int percent)
    {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it < percent)
                return *it;

        return steps.front();
    }

    int nearestStep (double scale)
    {
        if (! std::isfinite (scale))
            return normal;

        const auto percent = scale * 100.0;
        auto nearest = steps.front();

        // As the steps rise, <= lets the later one win a tie: 1.125 is 112.5 %, 12.5 away from
        // both 100 and 125, and gives 125.
        for (auto step : steps)
            if (std::abs (step - percent) <= std::abs (nearest - percent))
                nearest = step;

        return nearest;
    }

    bool isStep (int percent)
    {
        return std::find (steps.begin(), steps.end(), percent) != steps.end();
    }

    bool fits (int percent, const ScreenRoom& room)
    {
        // Rounded to the nearest pixel, as JUCE sizes the window.
        const auto zoomed = [percent] (int length) { return (length * percent + 50) / 100; };

        // Filling the room exactly still fits: content 802 wide at 125 % takes 1003 pixels, which
        // with a frame of 10 needs 1013 available.
        return zoomed (room.contentAtNormal.width) + room.frame.width <= room.available.width
            && zoomed (room.contentAtNormal.height) + room.frame.height <= room.available.height;
    }

    int fittingStep (int wanted, const ScreenRoom& room)
    {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it <= wanted && fits (*it, room))
                return *it;

        // Also reached when wanted lies below the first step.
        return steps.front();
    }

    juce::String changedText (int percent)
    {
        return "Zoom " + juce::String (percent) + " %";
    }

    juce::String doesNotFitText (int wanted, int fitted)
    {
        return changedText (wanted) + " does not fit this screen: " + juce::String (fitted) + " %";
    }
}
