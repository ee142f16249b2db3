#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

// The running editor's side of the single-instance handover (shell/HandoverLaunch.h tells the
// whole of it): a loopback listener whose port and secret lie in the private folder's port file.
// It proves to each launch that it knows the secret, acts only on a request proved with it, and
// answers once the window is in front. It serves every connection at once, each with its own
// limit, so that connections that say nothing hold no launch back; and it puts its port file
// back should a later editor, quitting, have taken it away.
class InstanceHandover
{
public:
    // Owned by the running program; `raise` runs on the message thread with the files the launch
    // handed over (none: just come to the front). Without a private folder for the port file
    // nothing listens and every launch starts its own window.
    using Raise = std::function<void (const juce::Array<juce::File>&)>;
    explicit InstanceHandover (Raise raise);
    ~InstanceHandover();

    bool isListening() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};
