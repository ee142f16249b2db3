#pragma once

#include <juce_events/juce_events.h>
#include <functional>

namespace tarvik
{
    // Waiting during an upgrade never blocks the message thread: it runs the message loop so
    // the windows keep painting.

    // Runs the message loop for `milliseconds`.
    void runMessageLoopFor (int milliseconds);

    // Runs the message loop for at most `milliseconds`, ending as soon as `done` holds.
    void runMessageLoopUntil (int milliseconds, const std::function<bool()>& done);

    // One pass of the message loop.
    void runMessageLoopOnce();
}
