#pragma once

#include "Enumerations.h"
#include <vector>

// What loading a mapping file filled in or changed on its way into the map. The loader takes any
// well-formed map and reads whatever is missing or impossible as the readers' defaults; this says
// where the map it made is not what the file says, so that the user is told rather than left to
// find out from the device. Ids are control ids (1-87), in order.
struct LoadAccount
{
    Protocol protocol = Protocol::mackie;   // the map the file was read into
    bool protocolGuessed = false;           // the file's mode names no protocol: read as mackie
    juce::String fileMode;                  // that mode, as the file gives it

    // Mackie, Logic Pro and Pro Tools keep the device's own assignments in the working tables;
    // a file of theirs never changes what a control sends.
    bool assignmentsAreFactory = false;

    std::vector<int> missingControls;       // no control of the id in the file

    // Values the working tables take from a control that the file lacks or gives as text that
    // reads as no value (a type that is no type, a channel that is no number): filled in with the
    // readers' defaults.
    int filledValues = 0;
    std::vector<int> filledControls;

    // Numbers outside what the device takes (a channel outside 1-16, a data number outside
    // 0-127): taken as the nearest one it does.
    int clampedValues = 0;
    std::vector<int> clampedControls;

    bool isEmpty() const
    {
        return ! protocolGuessed && ! assignmentsAreFactory && missingControls.empty()
               && filledValues == 0 && clampedValues == 0;
    }
};
