#pragma once

#include <functional>

// The program's waits that run the message loop, so that the windows keep painting meanwhile and
// the loop's handlers may run again; every such wait goes through here. Each creates the message
// manager if there is none yet, as JUCE's MessageManager::getInstance does.
//
// Not every wait on the message thread runs the loop: runInSlicesThenSleep sleeps the rest of its
// last slice; the reset frames a closing wizard sends (firmware/UpgradeMode.cpp) are paced with
// juce::Thread::sleep, since the wizard's window is being destroyed and must get no events; and
// Send Data holds the thread for its whole stream, whose pauses must be exact (link/PreciseWait.h).
namespace messageloop
{
    // Runs the message loop for `milliseconds`; 0 is one pass over what is waiting.
    void runFor (int milliseconds);

    // One pass of the message loop.
    void runOnce();

    // A wait with no time limit: only its condition ends it.
    constexpr int noTimeLimit = -1;

    // Runs the message loop in slices of `sliceMs` until `done` holds or `limitMs` have passed
    // (noTimeLimit: only `done` ends it). `done` is asked before each slice, so a wait whose
    // condition already holds runs nothing. Returns whether `done` ended the wait.
    bool runUntil (const std::function<bool()>& done, int limitMs, int sliceMs);

    // Runs the message loop in whole slices of `sliceMs` while more than a slice remains, and
    // sleeps the rest (at most one slice) without running the loop.
    void runInSlicesThenSleep (int milliseconds, int sliceMs);
}
