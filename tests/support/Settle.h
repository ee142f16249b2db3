#pragma once

#include <juce_events/juce_events.h>

// Runs the message loop for a while, so that what was posted to it (an asynchronous click, a
// repaint, a window's deletion) has happened. Where a test waits for a state it can see, it
// waits for that state instead (`eventually`), with a limit.
inline void settle (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
