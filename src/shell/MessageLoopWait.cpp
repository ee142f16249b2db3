/*
 * Builds each wait on runFor, the one place that enters JUCE's dispatch loop.
 */
#include "MessageLoopWait.h"
#include <juce_events/juce_events.h>

namespace messageloop
{
void runFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void runOnce()
{
    runFor (0);
}

bool runUntil (const std::function<bool()>& done, int limitMs, int sliceMs)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();

    for (;;)
    {
        if (done())
            return true;

        // Tested after done(), so a condition met during the last slice still counts as success.
        if (limitMs != noTimeLimit && juce::Time::getMillisecondCounterHiRes() - start >= limitMs)
            return false;

        runFor (sliceMs);
    }
}

void runInSlicesThenSleep (int milliseconds, int sliceMs)
{
    auto remaining = milliseconds;

    // For 50 ms in slices of 20, two slices run and 10 ms are slept.
    while (remaining > sliceMs)
    {
        runFor (sliceMs);
        remaining -= sliceMs;
    }

    if (remaining > 0)
        juce::Thread::sleep (remaining);
}
}
