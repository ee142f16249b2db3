/*
 * Counts the rounded wait down in message-loop slices: 250 ms gives two slices and a 50 ms sleep,
 * while 100 ms is slept whole.
 */
#include "PumpingWait.h"
#include <juce_events/juce_events.h>

void waitPumpingMessages (double milliseconds)
{
    auto remaining = juce::roundToInt (milliseconds);
    constexpr int slice = 100;

    while (remaining > slice)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (slice);
        remaining -= slice;
    }

    if (remaining > 0)
        juce::Thread::sleep (remaining);
}
