/*
 * Tries to pass this launch on to a running instance: it takes port and secret from the port file,
 * connects over loopback, sends one line and waits for one back. A failure up to the connect gives
 * noInstance, a later one noAnswer. On Windows nothing is tried.
 */
#include "HandoverLaunch.h"
#include "HandoverLines.h"
#include "HandoverRequest.h"
#include "PrivateFiles.h"

namespace handover
{
juce::File portFile()
{
    const auto folder = privatefiles::folder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("zelvix-mapora.handover");
}

Outcome handOverToRunningInstance (int answerTimeoutMs, const juce::Array<juce::File>& files)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (answerTimeoutMs, files);
    return Outcome::noInstance;
   #else
    const auto file = portFile();

    if (file == juce::File())
        return Outcome::noInstance;

    const auto fields = juce::StringArray::fromTokens (privatefiles::read (file, maximumShortLineLength).trim(), " ", {});
    // An empty file yields no fields; fields[0] is then an empty string and port 0, which the
    // check below refuses.
    const auto port = fields[0].getIntValue();

    if (fields.size() != 2 || port <= 0 || port > 65535)
        return Outcome::noInstance;

    // Nothing listening on the port: the instance that wrote the file has gone.
    const auto start = juce::Time::getMillisecondCounter();
    juce::StreamingSocket socket;

    if (! socket.connect ("127.0.0.1", port, juce::jmin (connectLimitMs, answerTimeoutMs)))
        return Outcome::noInstance;

    // Connecting uses up part of the same limit: of 2000 ms, a connect of 300 leaves 1700 for the
    // answer.
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);

    if (! writeLine (socket, requestFor (fields[1], files))
         || readLine (socket, juce::jmax (0, answerTimeoutMs - elapsed), maximumShortLineLength) != raisedAnswer)
        return Outcome::noAnswer;

    return Outcome::handedOver;
   #endif
}
}
