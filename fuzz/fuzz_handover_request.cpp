// Feeds arbitrary lines to the single-instance handover's request parser, as the running editor
// reads them from anyone who connects to its loopback port.
// The line is the input up to its first line break, as the listener reads it. A first byte of 1
// puts "open SECRET " before the rest of the input, and 2 "raise SECRET": a fuzzer never guesses
// the secret, and what follows it is where the paths are read. Any other first byte is the line's.
// Invariants: nothing is taken without the secret; every file a request carries is absolute and
// free of control characters; and the files a request carries go over whole when sent again.
#include "FuzzInput.h"
#include "shell/HandoverRequest.h"

using fuzzinput::check;

namespace
{
    const juce::String secret (juce::String::repeatedString ("5a", 32));
    const juce::String otherSecret (juce::String::repeatedString ("a5", 32));

    // The request line the input stands for, as raw bytes before the listener reads them as text.
    std::string lineOf (const uint8_t* data, size_t size)
    {
        std::string line;

        if (size > 0 && (data[0] == 1 || data[0] == 2))
        {
            line = (data[0] == 1 ? "open " + secret + " " : "raise " + secret).toStdString();
            ++data, --size;
        }

        line.append ((const char*) data, size);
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

        check (handover::filesOfRequest (handover::requestFor (secret, files), secret) == files,
               "the files a request carries go over whole when sent again");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto bytes = lineOf (data, size);
    const auto line = handover::lineOfBytes (bytes.data(), bytes.size());

    if (const auto files = handover::filesOfRequest (line, secret))
    {
        check (line.startsWith ("open " + secret + " ") || line == "raise " + secret, "only a request with the secret");
        checkFiles (*files);
    }

    check (! handover::filesOfRequest (line, otherSecret).has_value() || line.contains (otherSecret),
           "nothing is taken without the secret");
    return 0;
}
