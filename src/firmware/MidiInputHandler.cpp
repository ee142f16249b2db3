#include "MidiInputHandler.h"
#include "../model/MessageLoopWait.h"

namespace tarvik
{
namespace
{
    const char* const noInputText = "No MIDI input device is open";
    const char* const noOutputText = "No MIDI output device is open";
    const char* const badImageText = "Firmware Error!";
    const char* const noConnectText = "Could not connect to hardware";
    const char* const noEraseText = "Could not erase existing firmware";
    const char* const noWriteText = "Could not write new firmware";
    const char* const powerOffText = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                     "then turn back on for changes to take effect";
}

bool pacesUploadMessages (juce::SystemStats::OperatingSystemType os)
{
    // The flag is tested first because the version comparison means something only among Windows
    // values.
    return (os & juce::SystemStats::Windows) != 0 && os >= juce::SystemStats::Windows10;
}

MidiInputHandler::MidiInputHandler (UpgradeOwner& o, ProductId product, UploadTiming t)
    : owner (o), productId (product), timing (std::move (t))
{
}

MidiInputHandler::~MidiInputHandler()
{
    // The input thread must be done with this object before its flags go.
    closeDevices();
}

void MidiInputHandler::openDevices (const juce::String& portName)
{
    closeDevices();
    input = midiports::openInputNamed (portName, *this);
    output = midiports::openOutputNamed (portName);

    if (input != nullptr)
        input->start();
}

bool MidiInputHandler::areDevicesOpen() const
{
    return input != nullptr && output != nullptr;
}

void MidiInputHandler::closeDevices()
{
    if (input != nullptr)
        input->stop();

    input.reset();
    output.reset();
}

void MidiInputHandler::loadFirmwareFile (const juce::File& file)
{
    // The old image goes before the file is checked, so a failed load leaves no image rather than
    // the previous one.
    firmwareFile = file;
    image.clear();
    image.shrink_to_fit();
    imageSize = 0;

    // The size is learnt first so that a file that cannot be an image is never read into
    // memory; it is then left with no image, which the upload refuses.
    if (! file.existsAsFile())
        return;

    const auto fileSize = file.getSize();

    if (fileSize < 0 || fileSize > (juce::int64) maximumImageSize)
        return;

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return;

    std::vector<Byte> bytes ((size_t) fileSize + 1, 0);
    const auto bytesRead = fileSize > 0 ? in.read (bytes.data(), (int) fileSize) : 0;

    if (bytesRead < 0)
        return;

    // A short read shrinks the buffer, keeping one zero byte past the data that imageSize leaves
    // out: 600 bytes read give 601 elements and a size of 600.
    bytes.resize ((size_t) bytesRead + 1);
    bytes.back() = 0;
    image = std::move (bytes);
    imageSize = (juce::uint32) bytesRead;
}

void MidiInputHandler::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 3)
        return;

    const auto* data = message.getRawData();

    // 0x9F is a note-on on channel 16; other messages are ignored.
    if (data[0] != 0x9F)
        return;

    const int note = data[1];
    const int velocity = data[2];

    // Velocity is tested first, so this value wins whatever the note is.
    if (velocity == reply::powerCycleVelocity)
        powerCycleReply = true;
    else if (note == reply::connected)
        connectAck = true;
    else if (note == reply::eraseDone)
        eraseAck = true;
    else if (note == reply::blockWritten)
        blockAck = true;
    else if (note == reply::resetDone)
        resetAck = true;
}

void MidiInputHandler::clearReplyFlags()
{
    // A flag set by a reply stays set until it is cleared here, so an old reply could otherwise
    // pass for a new one.
    resetAck = false;
    blockAck = false;
    eraseAck = false;
    connectAck = false;
    powerCycleReply = false;
}

MidiInputHandler::ReplyFlags MidiInputHandler::getReplyFlags() const
{
    return { resetAck.load(), blockAck.load(), eraseAck.load(), connectAck.load(), powerCycleReply.load() };
}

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

juce::Result MidiInputHandler::uploadFirmware()
{
    if (input == nullptr)
        return juce::Result::fail (noInputText);

    if (output == nullptr)
        return juce::Result::fail (noOutputText);

    if (imageSize < minimumImageSize || imageSize > maximumImageSize)
    {
        clearReplyFlags();
        return juce::Result::fail (badImageText);
    }

    const auto failWith = [this] (const char* text)
    {
        clearReplyFlags();
        return juce::Result::fail (text);
    };

    paced = pacesUploadMessages (juce::SystemStats::getOperatingSystemType());
    pacingCount = 0;
    pacingPauses = 0;

    clearReplyFlags();
    const auto total = imageSize + 3;
    owner.setUploadProgress (0, total);

    // Connect
    owner.setStatusText ("Connecting...");
    sendAll (frameMessages (connectFrame()));
    pollCount = 0;

    if (! waitForReply ([this] { return connectAck.load(); }))
        return failWith (noConnectText);

    messageloop::runOnce();

    // Erase
    owner.setUploadProgress (1, total);
    owner.setStatusText ("Erasing...");
    sendAll (frameMessages (eraseFrame (productId)));
    pollCount = 0;

    if (! waitForReply ([this] { return eraseAck.load(); }))
        return failWith (noEraseText);

    messageloop::runOnce();

    // Install. The poll counter runs on across blocks; a block whose wait reaches the limit
    // gets a second, full allowance before the upload gives up.
    owner.setUploadProgress (2, total);
    owner.setStatusText ("Installing...");
    Byte blockNumber = 0;

    for (juce::uint32 offset = 0; offset < imageSize;)
    {
        const auto block = dataBlock (blockNumber++, image.data(), imageSize, offset);
        offset += blockImageBytes;

        // Cleared before the block goes out: a device that answers while the last bytes are
        // still being sent must not have its answer wiped.
        blockAck = false;
        sendAll (frameMessages (block));

        const auto blockReplied = [this] { return blockAck.load(); };

        if (! waitForReply (blockReplied) && ! waitForReply (blockReplied))
        {
            pollCount = 0;
            return failWith (noWriteText);
        }

        // The device may need this pause after a block even when it has answered at once.
        messageloop::runFor (timing.pollMs);

        // The last block may run past the end of the image; progress never passes the image.
        owner.setUploadProgress (juce::jmin (offset, imageSize), total);
    }

    messageloop::runOnce();

    // Reset. A device that stays silent has still taken the image, so silence is success.
    owner.setStatusText ("Resetting...");
    resetAck = false;
    sendAll (frameMessages (resetFrame()));
    pollCount = 0;
    waitForReply ([this] { return resetAck.load() || powerCycleReply.load(); });

    if (! resetAck && powerCycleReply)
        return failWith (powerOffText);

    clearReplyFlags();
    messageloop::runOnce();
    return juce::Result::ok();
}
}
