#pragma once

#include <juce_core/juce_core.h>

// The handover's one line each way over its loopback socket, for the launch and the running
// editor alike.
namespace handover
{
    // One line from the peer, without its line break: at most maximumLength bytes, within the
    // time. The empty text for anything else (too long, too late, the peer gone).
    juce::String readLine (juce::StreamingSocket&, int timeoutMs, int maximumLength);

    // The text and a line break, all of it within the time (a socket with room for the line takes
    // it at once, also with no time at all); whether it went.
    bool writeLine (juce::StreamingSocket&, const juce::String& text, int timeoutMs);
}
