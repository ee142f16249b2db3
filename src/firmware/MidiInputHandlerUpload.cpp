// The upload sequence of the upgrade input handler: connect, erase, install, reset, each a
// command or the image's blocks sent with pacing and answered by the device.
#include "MidiInputHandler.h"
#include "UpgradeTexts.h"
#include "../shell/MessageLoopWait.h"

namespace tarvik
{
namespace
{
    const char* const noInputText = "No MIDI input device is open";
    const char* const noOutputText = "No MIDI output device is open";
    const char* const noConnectText = "Could not connect to hardware";
    const char* const noEraseText = "Could not erase existing firmware";
    const char* const noWriteText = "Could not write new firmware";
    const char* const powerOffText = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                     "then turn back on for changes to take effect";
}

juce::Result MidiInputHandler::uploadFirmware()
{
    if (const auto ready = checkReadyToUpload(); ready.failed())
        return ready;

    startUpload();

    for (const auto stage : { &MidiInputHandler::connectToDevice, &MidiInputHandler::eraseFirmware,
                              &MidiInputHandler::installImage, &MidiInputHandler::resetDevice })
    {
        // Nothing is repeated: a stage that fails ends the upload at once.
        if (const auto result = (this->*stage)(); result.failed())
        {
            clearReplyFlags();
            return result;
        }
    }

    clearReplyFlags();
    messageloop::runOnce();
    return juce::Result::ok();
}

juce::Result MidiInputHandler::checkReadyToUpload()
{
    if (input == nullptr)
        return juce::Result::fail (noInputText);

    if (output == nullptr)
        return juce::Result::fail (noOutputText);

    if (imageSize < minimumImageSize || imageSize > maximumImageSize)
    {
        clearReplyFlags();
        return juce::Result::fail (upgradetext::firmwareError);
    }

    return juce::Result::ok();
}

void MidiInputHandler::startUpload()
{
    paced = pacesUploadMessages (juce::SystemStats::getOperatingSystemType());
    pacingCount = 0;
    pacingPauses = 0;

    clearReplyFlags();
    uploadTotal = imageSize + 3;
    owner.setUploadProgress (0, uploadTotal);
}

juce::Result MidiInputHandler::connectToDevice()
{
    return runCommand ("Connecting...", connectFrame(), connectAck, noConnectText);
}

juce::Result MidiInputHandler::eraseFirmware()
{
    owner.setUploadProgress (1, uploadTotal);
    return runCommand ("Erasing...", eraseFrame (productId), eraseAck, noEraseText);
}

juce::Result MidiInputHandler::installImage()
{
    owner.setUploadProgress (2, uploadTotal);
    owner.setStatusText ("Installing...");
    Byte blockNumber = 0;

    for (juce::uint32 offset = 0; offset < imageSize; offset += blockImageBytes)
        if (! installBlock (blockNumber++, offset))
            return juce::Result::fail (noWriteText);

    messageloop::runOnce();
    return juce::Result::ok();
}

bool MidiInputHandler::installBlock (Byte blockNumber, juce::uint32 offset)
{
    // Cleared before the block goes out: a device that answers while the last bytes are still
    // being sent must not have its answer wiped.
    blockAck = false;
    sendAll (frameMessages (dataBlock (blockNumber, image.data(), imageSize, offset)));

    // The poll counter runs on across blocks; a block whose wait reaches the limit gets a
    // second, full allowance before the upload gives up.
    const auto blockReplied = [this] { return blockAck.load(); };

    if (! waitForReply (blockReplied) && ! waitForReply (blockReplied))
    {
        pollCount = 0;
        return false;
    }

    // The device may need this pause after a block even when it has answered at once.
    messageloop::runFor (timing.pollMs);

    // The last block may run past the end of the image; progress never passes the image.
    owner.setUploadProgress (juce::jmin (offset + (juce::uint32) blockImageBytes, imageSize), uploadTotal);
    return true;
}

juce::Result MidiInputHandler::resetDevice()
{
    // A device that stays silent has still taken the image, so silence is success.
    owner.setStatusText ("Resetting...");
    resetAck = false;
    sendAll (frameMessages (resetFrame()));
    pollCount = 0;
    waitForReply ([this] { return resetAck.load() || powerCycleReply.load(); });

    if (! resetAck && powerCycleReply)
        return juce::Result::fail (powerOffText);

    return juce::Result::ok();
}

juce::Result MidiInputHandler::runCommand (const char* status, const CommandFrame& frame,
                                           const std::atomic<bool>& acknowledgement, const char* failure)
{
    owner.setStatusText (status);
    sendAll (frameMessages (frame));
    pollCount = 0;

    if (! waitForReply ([&acknowledgement] { return acknowledgement.load(); }))
        return juce::Result::fail (failure);

    messageloop::runOnce();
    return juce::Result::ok();
}

//==============================================================================
void MidiInputHandler::pace()
{
    if (paced && ++pacingCount >= 2)
    {
        messageloop::runFor (1);
        pacingCount = 0;
        ++pacingPauses;
    }
}

void MidiInputHandler::send (const juce::MidiMessage& message)
{
    pace();
    output->sendMessageNow (message);
}

void MidiInputHandler::sendAll (const std::vector<juce::MidiMessage>& messages)
{
    for (const auto& m : messages)
        send (m);
}

void MidiInputHandler::poll (const std::function<bool()>& replied)
{
    // Slices of a millisecond (the granularity the loop itself sleeps in): a reply ends the
    // wait without costing the rest of the poll.
    messageloop::runUntil (replied, timing.pollMs, 1);
}

bool MidiInputHandler::waitForReply (const std::function<bool()>& replied)
{
    for (;;)
    {
        if (timing.settleReplies)
            timing.settleReplies();

        if (replied())
            return true;

        if (pollCount >= timing.pollLimit)
        {
            pollCount = 0;
            return false;
        }

        poll (replied);
        ++pollCount;
    }
}
}
