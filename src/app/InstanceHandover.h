#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>
#include <optional>

// A second launch brings the running program to the front, hands it the map files it was given
// (absolute paths), and quits. JUCE's own single-instance
// lock stops a second launch on Linux but cannot tell the first one, so the first instance
// listens on a loopback socket and leaves its port, with a random secret, in a file of a folder
// only this user can enter; a second launch, before JUCE starts, asks it to come to the front.
//
// Any local user can connect to a loopback port, so the first instance acts only on a message
// that carries the secret; it answers once its window has really come to the front, so that a
// launch can tell a running editor from one that no longer responds.
class InstanceHandover
{
public:
    // Listening side, owned by the running program; `raise` runs on the message thread with the
    // files the launch handed over (none: just come to the front). Without a private folder for
    // the port file nothing listens and every launch starts its own window.
    using Raise = std::function<void (const juce::Array<juce::File>&)>;
    explicit InstanceHandover (Raise raise);
    ~InstanceHandover();

    bool isListening() const;

    enum class Outcome
    {
        noInstance,   // nothing to hand over to: this launch starts the program
        handedOver,   // the running instance answered: its window is in front
        noAnswer      // an instance listens but did not answer in time: this launch starts its own
    };

    // Called by a new launch, with the files it was given (absolute).
    static Outcome handOverToRunningInstance (int answerTimeoutMs = 2000, const juce::Array<juce::File>& files = {});

    // The request a launch sends: "raise SECRET", or with files "open SECRET PATH..." with each
    // absolute path percent-encoded, so that one line carries any path. And the files a request
    // carries, read back: nothing for anything that is not of that form with that secret.
    static juce::String requestFor (const juce::String& secret, const juce::Array<juce::File>& files);
    static std::optional<juce::Array<juce::File>> filesOfRequest (const juce::String& request, const juce::String& secret);

    // The folder that holds the port file: $XDG_RUNTIME_DIR where set (and private), else a
    // folder of the program's own in the user's cache, made 0700; on Windows the user's local
    // application data. An invalid file when no private folder can be had.
    static juce::File privateFolder();
    static juce::File portFile();

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};
