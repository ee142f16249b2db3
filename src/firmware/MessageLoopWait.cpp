#include "MessageLoopWait.h"

namespace tarvik
{
void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void runMessageLoopUntil (int milliseconds, const std::function<bool()>& done)
{
    // The loop is run in slices of a millisecond (the granularity the loop itself sleeps in),
    // so that a reply ends the wait without costing the rest of the poll.
    const auto start = juce::Time::getMillisecondCounterHiRes();

    while (! done())
    {
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        if (elapsed >= milliseconds)
            break;

        runMessageLoopFor (1);
    }
}

void runMessageLoopOnce()
{
    runMessageLoopFor (0);
}
}
