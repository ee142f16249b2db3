#pragma once

#include "HandoverTimes.h"
#include <juce_core/juce_core.h>

// A second launch brings the running editor to the front, hands it the map files it was given
// (absolute paths), and quits. JUCE's own single-instance lock stops a second launch on Linux but
// cannot tell the first one, so the running editor listens on a loopback socket and leaves its
// port, with a random secret, in a file of a folder only this user can enter (app/InstanceHandover.h
// is that side); a launch, before JUCE starts, asks it to come to the front. Both prove that they
// know the secret without sending it (shell/HandoverRequest.h), so that another user listening on
// the port of an editor that has gone learns nothing and is not believed. The running editor
// answers once its window has really come to the front, so that a launch can tell a running
// editor from one that no longer responds.
namespace handover
{
    enum class Outcome
    {
        noInstance,   // nothing to hand over to (no port file, nothing on its port, or a listener that
                      // is not this user's editor): this launch starts the program
        handedOver,   // the running instance answered: its window is in front
        noAnswer      // the user's editor proved itself but did not answer in time: this launch starts
                      // its own
    };

    // Called by a new launch, with the files it was given (absolute); the limit is for the answer
    // to its request.
    Outcome handOverToRunningInstance (int answerTimeoutMs = answerLimitMs, const juce::Array<juce::File>& files = {});

    // The running editor's port and secret, in the private folder; an invalid file when there is
    // no private folder (then nothing listens and every launch starts its own window).
    juce::File portFile();
}
