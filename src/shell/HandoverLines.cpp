#include "HandoverLines.h"
#include "HandoverRequest.h"

namespace handover
{
juce::String readLine (juce::StreamingSocket& socket, int timeoutMs, int maximumLength)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    juce::MemoryOutputStream line;

    while (line.getDataSize() < (size_t) maximumLength)
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now >= deadline || socket.waitUntilReady (true, (int) (deadline - now)) != 1)
            return {};

        char c = 0;

        // Reading single bytes leaves whatever follows the line break in the socket.
        if (socket.read (&c, 1, false) != 1)
            return {};

        if (c == '\n')
            return lineOfBytes ((const char*) line.getData(), line.getDataSize());

        line.writeByte (c);
    }

    return {};
}

bool writeLine (juce::StreamingSocket& socket, const juce::String& text, int timeoutMs)
{
    // Reading the line before left the socket non-blocking (JUCE's read switches it), and a
    // request with many files is longer than the socket's buffer: it goes in as many writes as
    // the peer's reading lets through, within the time.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    const auto line = text + "\n";
    const auto* bytes = line.toRawUTF8();
    const auto length = (int) line.getNumBytesAsUTF8();

    for (int written = 0; written < length;)
    {
        const auto now = juce::Time::getMillisecondCounter();
        const auto left = (juce::int32) (deadline - now);

        if (socket.waitUntilReady (false, juce::jmax (0, left)) != 1)
            return false;

        const auto sent = socket.write (bytes + written, length - written);

        if (sent <= 0)
            return false;

        written += sent;
    }

    return true;
}
}
