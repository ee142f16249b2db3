// Feeds arbitrary lines to the single-instance handover's readers: the running editor reads a
// hello and a request from anyone who connects to its loopback port, and a launch reads a proof
// from whoever listens on the port its port file names.
// The line is the input up to its first line break, as both sides read it. A first byte of 1
// makes it "open TAG " and the rest, and 2 "raise TAG" and the rest, with the tag right for the
// line's other words: a fuzzer never guesses a keyed digest, and what follows it is where the
// paths are read. Any other first byte is the line's.
// Invariants: nothing is taken without a digest keyed with the secret for this exchange; every
// file a request carries is absolute and free of control characters; the files a request carries
// go over whole when sent again; a hello's nonce and a proof's are of their one form.
#include "FuzzInput.h"
#include "shell/HandoverRequest.h"

using fuzzinput::check;

namespace
{
    const juce::String secret (juce::String::repeatedString ("5a", 32));
    const juce::String otherSecret (juce::String::repeatedString ("a5", 32));
    const handover::Exchange exchange { juce::String::repeatedString ("01", 32), juce::String::repeatedString ("e2", 32) };
    const handover::Exchange otherExchange { exchange.launchNonce, juce::String::repeatedString ("e3", 32) };

    // The request line the input stands for, as raw bytes before the listener reads them as text.
    std::string lineOf (const uint8_t* data, size_t size)
    {
        if (size > 0 && (data[0] == 1 || data[0] == 2))
        {
            const auto verb = juce::String (data[0] == 1 ? "open" : "raise");
            auto rest = std::string ((const char*) data + 1, size - 1);
            rest = rest.substr (0, rest.find ('\n'));
            rest = (data[0] == 1 ? " " : "") + rest;
            const auto text = handover::lineOfBytes (rest.data(), rest.size());

            // Bytes that are not UTF-8 are no line: the listener reads them as the empty text.
            if (text.isEmpty() && ! rest.empty())
                return rest;

            return (verb + " " + handover::requestTag (secret, exchange, verb + text) + text).toStdString();
        }

        const auto line = std::string ((const char*) data, size);
        return line.substr (0, line.find ('\n'));
    }

    void checkFiles (const juce::Array<juce::File>& files)
    {
        for (const auto& file : files)
        {
            const auto path = file.getFullPathName();
            check (juce::File::isAbsolutePath (path), "every path is absolute");
            check (! path.containsAnyOf ("\n\r\t"), "no path holds a line break or a tab");
        }

        check (handover::filesOfRequest (handover::requestFor (secret, exchange, files), secret, exchange) == files,
               "the files a request carries go over whole when sent again");
    }

    bool isNonce (const juce::String& text)
    {
        return text.length() == 64 && text.containsOnly ("0123456789abcdef");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto bytes = lineOf (data, size);
    const auto line = handover::lineOfBytes (bytes.data(), bytes.size());

    if (const auto files = handover::filesOfRequest (line, secret, exchange))
    {
        check (line.startsWith ("open ") || line.startsWith ("raise "), "only a request of its own form");
        checkFiles (*files);
    }

    check (! handover::filesOfRequest (line, otherSecret, exchange).has_value(), "nothing is taken without the secret");
    check (! handover::filesOfRequest (line, secret, otherExchange).has_value(), "nothing is taken that was proved for another connection");

    if (const auto nonce = handover::nonceOfHello (line))
        check (isNonce (*nonce) && line == "hello " + *nonce, "a hello carries one nonce of its own form");

    if (const auto nonce = handover::editorNonceOfProof (line, secret, exchange.launchNonce))
        check (isNonce (*nonce) && line == handover::proofFor (secret, { exchange.launchNonce, *nonce }),
               "only the proof made with the secret for this launch is believed");

    return 0;
}
