#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// The form of what a launch and the running editor say to each other, one line at a time. Any
// local user can connect to a loopback port, and any may listen on the port that an editor which
// was killed left in its port file: so the secret, which only this user can read, never goes over
// the connection, and each side proves that it knows it before the other believes or tells it
// anything.
//   launch:  "hello NONCE"              a fresh random value, and nothing else
//   editor:  "proof NONCE TAG"          its own fresh value, and a keyed digest of both values
//   launch:  "raise TAG" or "open TAG PATH..."
//                                       keyed over both values and the rest of the line, each
//                                       absolute path percent-encoded so that one line carries any
//   editor:  "raised"                   once its window is in front
// A launch that gets anything but a proof has met a port file of an editor that has gone: it
// starts an editor of its own, having said nothing but its nonce.
namespace handover
{
    // 32 random bytes as 64 lower-case hexadecimal digits: the port file's secret and each side's
    // nonce. The empty text when there is no source of random bytes.
    juce::String freshRandomHex();

    // The two fresh values of one connection: the launch's, then the running editor's.
    struct Exchange
    {
        juce::String launchNonce, editorNonce;
    };

    juce::String helloFor (const juce::String& launchNonce);

    // The launch's nonce that a hello carries; nothing for any other line.
    std::optional<juce::String> nonceOfHello (const juce::String& line);

    juce::String proofFor (const juce::String& secret, const Exchange&);

    // The running editor's nonce, when the line proves that its sender knows the secret and
    // answers this launch's nonce; nothing for anything else.
    std::optional<juce::String> editorNonceOfProof (const juce::String& line, const juce::String& secret,
                                                    const juce::String& launchNonce);

    juce::String requestFor (const juce::String& secret, const Exchange&, const juce::Array<juce::File>& files);

    // The keyed digest that a request carries in its second word: over both nonces and the
    // request's line without that word ("raise", "open PATH..."). The empty text for a secret that
    // is not 64 hexadecimal digits.
    juce::String requestTag (const juce::String& secret, const Exchange&, const juce::String& lineWithoutTag);

    // The files a request carries, read back (none: just come to the front); nothing for anything
    // that is not of that form, proved with that secret for that exchange. A secret that is not 64
    // hexadecimal digits matches nothing.
    std::optional<juce::Array<juce::File>> filesOfRequest (const juce::String& request, const juce::String& secret,
                                                           const Exchange&);

    // A line as it came over the socket, its bytes taken as UTF-8; the empty text for bytes that
    // are not UTF-8, which neither side sends.
    juce::String lineOfBytes (const char* bytes, size_t size);

    extern const char* const raisedAnswer;

    // A request with files may be long; a line longer than this is no request of a launch's.
    constexpr int maximumRequestLength = 256 * 1024;

    // The hello, the proof, the answer and the port file's line are short: anything longer is
    // none of the program's.
    constexpr int maximumShortLineLength = 256;
}
