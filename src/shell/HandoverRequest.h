#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// The form of what a launch and the running editor say to each other: one line each way. The
// launch sends "raise SECRET", or with map files "open SECRET PATH...", each absolute path
// percent-encoded so that one line carries any path; the running editor answers "raised" once its
// window is in front. Any local user can connect to the loopback port, so only the secret, which
// only this user can read, makes a request.
namespace handover
{
    juce::String requestFor (const juce::String& secret, const juce::Array<juce::File>& files);

    // The files a request carries, read back (none: just come to the front); nothing for anything
    // that is not of that form with that secret. An empty secret matches nothing.
    std::optional<juce::Array<juce::File>> filesOfRequest (const juce::String& request, const juce::String& secret);

    // A line as it came over the socket, its bytes taken as UTF-8; the empty text for bytes that
    // are not UTF-8, which no launch sends.
    juce::String lineOfBytes (const char* bytes, size_t size);

    extern const char* const raisedAnswer;

    // A request with files may be long; a line longer than this is no request of a launch's.
    constexpr int maximumRequestLength = 256 * 1024;

    // The answer and the port file's line are short: anything longer is none of the program's.
    constexpr int maximumShortLineLength = 256;
}
