#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

// A second launch brings the running program to the front and quits. JUCE's own single-instance
// lock stops a second launch on Linux but cannot tell the first one, so the first instance
// listens on a loopback socket whose port it leaves in a small file, and a second launch, before
// JUCE starts, asks it to come to the front.
class InstanceHandover
{
public:
    // Listening side, owned by the running program; `raise` runs on the message thread.
    explicit InstanceHandover (std::function<void()> raise);
    ~InstanceHandover();

    // Called by a new launch: true when a running instance took the request.
    static bool handOverToRunningInstance();

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};
