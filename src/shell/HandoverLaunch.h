#pragma once

#include "HandoverTimes.h"
#include <juce_core/juce_core.h>

// A second launch brings the running editor to the front, hands it the map files it was given
// (absolute paths), and quits. JUCE's own single-instance lock stops a second launch on Linux but
// cannot tell the first one, so the running editor listens on a loopback socket and leaves its
// port, with a random secret, in a file of a folder only this user can enter (app/InstanceHandover.h
// is that side); a launch, before JUCE starts, asks it to come to the front. The running editor
// answers once its window has really come to the front, so that a launch can tell a running
// editor from one that no longer responds.
namespace handover
{
    enum class Outcome
    {
        noInstance,   // nothing to hand over to: this launch starts the program
        handedOver,   // the running instance answered: its window is in front
        noAnswer      // an instance listens but did not answer in time: this launch starts its own
    };

    // Called by a new launch, with the files it was given (absolute).
    Outcome handOverToRunningInstance (int answerTimeoutMs = answerLimitMs, const juce::Array<juce::File>& files = {});

    // The running editor's port and secret, in the private folder; an invalid file when there is
    // no private folder (then nothing listens and every launch starts its own window).
    juce::File portFile();
}
