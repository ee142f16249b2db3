// The upload sequence of the upgrade input handler: connect, erase, install, reset, each a
// command or the image's blocks sent with pacing and answered by the device.
#include "MidiInputHandler.h"
#include "UpgradeTexts.h"
#include "../../shell/MessageLoopWait.h"
#include <cmath>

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

    if (! isUploadableImageSize (imageSize))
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
    const auto blocks = (imageSize + (juce::uint32) blockImageBytes - 1) / (juce::uint32) blockImageBytes;

    for (juce::uint32 index = 0; index < blocks; ++index)
    {
        // A reply that comes twice, or late, is taken for the next block's own when it arrives
        // after that block has gone out. For a middle block that only moves the failure on (a
        // device that refused a block takes no later one); for the last block it would be a
        // success the device does not have. So the pauses before the last block and before the
        // reset last long enough for such a reply to show while no block is waiting for one.
        const bool nearTheEnd = index + 2 >= blocks;

        if (const auto written = installBlock (index, nearTheEnd ? juce::jmax (timing.pollMs, timing.quietMs) : timing.pollMs);
            written.failed())
            return written;
    }

    messageloop::runOnce();
    return juce::Result::ok();
}

juce::Result MidiInputHandler::installBlock (juce::uint32 index, int pauseMs)
{
    const auto offset = index * (juce::uint32) blockImageBytes;
    sendBlock (frameMessages (dataBlock ((Byte) (index & 0xFF), image.data(), imageSize, offset)), index + 1);

    // The poll counter runs on across blocks; a block whose wait reaches the limit gets a
    // second, full allowance before the upload gives up.
    const auto answered = [this, index] { return unplacedBlockAck.load() || blockAcks.load() > index; };

    if (! waitForReply (answered) && ! waitForReply (answered))
    {
        pollCount = 0;
        return juce::Result::fail (noWriteText);
    }

    // The device may need this pause after a block even when it has answered at once.
    if (unplacedBlockAck || ! staysQuietFor (pauseMs))
        return juce::Result::fail (juce::String (noWriteText) + "\n" + upgradetext::unplacedBlockReply);

    // The last block may run past the end of the image; progress never passes the image.
    owner.setUploadProgress (juce::jmin (offset + (juce::uint32) blockImageBytes, imageSize), uploadTotal);
    return juce::Result::ok();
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

void MidiInputHandler::sendBlock (const std::vector<juce::MidiMessage>& messages, juce::uint32 blocksSentWithIt)
{
    for (size_t i = 0; i + 1 < messages.size(); ++i)
        send (messages[i]);

    // A reply that comes before this point cannot be this block's; from here on it may be.
    pace();
    blocksOut = blocksSentWithIt;
    output->sendMessageNow (messages.back());
}

bool MidiInputHandler::staysQuietFor (int milliseconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto unplaced = [this] { return unplacedBlockAck.load(); };

    for (;;)
    {
        if (timing.settleReplies)
            timing.settleReplies();

        if (unplaced())
            return false;

        const auto left = milliseconds - (juce::Time::getMillisecondCounterHiRes() - start);

        if (left <= 0)
            return true;

        messageloop::runUntil (unplaced, juce::jmin (timing.pollMs, (int) std::ceil (left)), 1);
    }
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

int MidiInputHandler::estimatedMillisecondsLeft() const
{
    const auto blocks = (int) ((imageSize + (juce::uint32) blockImageBytes - 1) / (juce::uint32) blockImageBytes);
    const auto left = blocks - juce::jmin (blocks, (int) blockAcks.load());

    // Every second message of a block is followed by a 1 ms pause where the system needs it.
    static const auto messagesPerBlock = (int) frameMessages (DataBlock {}).size();
    const auto pacingMs = pacesUploadMessages (juce::SystemStats::getOperatingSystemType()) ? messagesPerBlock / 2 : 0;
    const auto perBlockMs = pacingMs + 2 * timing.pollMs;
    const auto lastBlocksExtraMs = juce::jmin (left, 2) * (juce::jmax (timing.pollMs, timing.quietMs) - timing.pollMs);

    return left * perBlockMs + lastBlocksExtraMs + timing.pollMs;
}
}
