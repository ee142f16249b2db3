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
    const auto port = fields[0].getIntValue();
    const auto secret = fields[1];
    const auto launchNonce = freshRandomHex();

    if (fields.size() != 2 || port <= 0 || port > 65535 || launchNonce.isEmpty())
        return Outcome::noInstance;

    // Nothing listening on the port: the instance that wrote the file has gone.
    const auto start = juce::Time::getMillisecondCounter();
    juce::StreamingSocket socket;

    if (! socket.connect ("127.0.0.1", port, connectLimitMs))
        return Outcome::noInstance;

    // Whoever listens may be another user on the port of an editor that was killed: it hears
    // only a fresh nonce, and is believed only if it proves it knows the secret. Anything else
    // is a port file left behind, and this launch starts an editor of its own.
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);

    if (! writeLine (socket, helloFor (launchNonce), proofLimitMs - elapsed))
        return Outcome::noInstance;

    const auto proof = readLine (socket, juce::jmax (0, proofLimitMs - elapsed), maximumShortLineLength);
    const auto editorNonce = editorNonceOfProof (proof, secret, launchNonce);

    if (! editorNonce.has_value())
        return Outcome::noInstance;

    if (! writeLine (socket, requestFor (secret, { launchNonce, *editorNonce }, files), requestLimitMs)
         || readLine (socket, answerTimeoutMs, maximumShortLineLength) != raisedAnswer)
        return Outcome::noAnswer;

    return Outcome::handedOver;
   #endif
}
}
