#include "MidiInputHandler.h"

namespace tarvik
{
bool pacesUploadMessages (juce::SystemStats::OperatingSystemType os)
{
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

    if (data[0] != 0x9F)
        return;

    const int note = data[1];
    const int velocity = data[2];

    if (velocity == reply::powerCycleVelocity)
        powerCycleReply = true;
    else if (note == reply::connected)
        connectAck = true;
    else if (note == reply::eraseDone)
        eraseAck = true;
    else if (note == reply::blockWritten)
        countBlockAck();
    else if (note == reply::resetDone)
        resetAck = true;
}

void MidiInputHandler::countBlockAck()
{
    // blocksOut is raised before a block's last message is sent, so a reply to that message
    // always finds it raised; one more reply than blocks out is a reply doubled or out of place.
    if (++blockAcks > blocksOut.load())
        unplacedBlockAck = true;
}

void MidiInputHandler::clearReplyFlags()
{
    resetAck = false;
    eraseAck = false;
    connectAck = false;
    powerCycleReply = false;

    // In this order: a reply that comes while the counts are cleared is either dropped whole or
    // leaves the mark of a reply out of place, never a count that no mark explains.
    unplacedBlockAck = false;
    blocksOut = 0;
    blockAcks = 0;
}

MidiInputHandler::ReplyFlags MidiInputHandler::getReplyFlags() const
{
    ReplyFlags flags;
    flags.resetAck = resetAck.load();
    flags.eraseAck = eraseAck.load();
    flags.connectAck = connectAck.load();
    flags.powerCycleReply = powerCycleReply.load();
    flags.blockAcks = blockAcks.load();
    flags.unplacedBlockAck = unplacedBlockAck.load();
    return flags;
}
}
