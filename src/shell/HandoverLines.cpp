/*
 * Carries single lines over a socket, with one deadline for the whole of a line read, so that a
 * peer sending byte by byte cannot stretch the wait.
 */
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

bool writeLine (juce::StreamingSocket& socket, const juce::String& text)
{
    const auto line = text + "\n";
    // Counted in UTF-8 bytes, not characters, to match what write returns.
    const auto length = (int) line.getNumBytesAsUTF8();
    return socket.write (line.toRawUTF8(), length) == length;
}
}
