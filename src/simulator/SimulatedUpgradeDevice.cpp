#include "SimulatedUpgradeDevice.h"
#include "../firmware/UpgradeMode.h"
#include "../firmware/UploadWire.h"

namespace simulator
{
using tarvik::Byte;

namespace
{
    constexpr int flashSize = 0xF800;
    constexpr Byte frameHead[] = { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                                   0x1D, 0x03, 0x00, 0x49 };

    bool isStartMarker (const juce::uint8* raw, int size)
    {
        return size == 3 && raw[0] == 0x8F && raw[1] == 0x7F && raw[2] == 0x7F;
    }

    bool isByteMessage (const juce::uint8* raw, int size)
    {
        return size == 3 && raw[0] == 0x9F;
    }
}

SimulatedUpgradeDevice::SimulatedUpgradeDevice (midiports::VirtualMidiPorts& p, tarvik::ProductId id, bool startPresent)
    : ports (p), product (id)
{
    if (startPresent)
        appear();
}

SimulatedUpgradeDevice::~SimulatedUpgradeDevice()
{
    vanish();
}

void SimulatedUpgradeDevice::appear()
{
    std::lock_guard<std::mutex> l (lock);

    if (present)
        return;

    outputPort = ports.addOutputPort (tarvik::upgradePortName, [this] (const juce::MidiMessage& m) { receive (m); });
    inputPort = ports.addInputPort (tarvik::upgradePortName);
    present = true;

    // The boot loader starts afresh; the flash keeps what was written.
    frame.clear();
    inFrame = sawBlockMarker = false;
    connected = erased = false;
}

void SimulatedUpgradeDevice::vanish()
{
    std::lock_guard<std::mutex> l (lock);
    vanishLocked();
}

void SimulatedUpgradeDevice::vanishLocked()
{
    if (! present)
        return;

    ports.removePort (outputPort);
    ports.removePort (inputPort);
    present = false;
    frame.clear();
    inFrame = false;
}

bool SimulatedUpgradeDevice::isPresent() const
{
    std::lock_guard<std::mutex> l (lock);
    return present;
}

void SimulatedUpgradeDevice::setFaults (const Faults& f)
{
    std::lock_guard<std::mutex> l (lock);
    faults = f;
}

void SimulatedUpgradeDevice::setAnswersBeforeSendReturns (bool b)
{
    std::lock_guard<std::mutex> l (lock);
    answersBeforeSendReturns = b;
}

std::vector<juce::uint8> SimulatedUpgradeDevice::storedImage() const
{
    std::lock_guard<std::mutex> l (lock);
    return flash;
}

std::vector<int> SimulatedUpgradeDevice::blockNumbersReceived() const
{
    std::lock_guard<std::mutex> l (lock);
    return blockNumbers;
}

int SimulatedUpgradeDevice::connectsReceived() const { std::lock_guard<std::mutex> l (lock); return connects; }
int SimulatedUpgradeDevice::erasesReceived() const   { std::lock_guard<std::mutex> l (lock); return erases; }
int SimulatedUpgradeDevice::resetsReceived() const   { std::lock_guard<std::mutex> l (lock); return resets; }
int SimulatedUpgradeDevice::framesRejected() const   { std::lock_guard<std::mutex> l (lock); return rejected; }

void SimulatedUpgradeDevice::receive (const juce::MidiMessage& message)
{
    std::lock_guard<std::mutex> l (lock);

    if (! present)
        return;

    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();

    const auto reject = [this]
    {
        ++rejected;
        frame.clear();
        inFrame = false;
    };

    const auto awaitingBlockMarker = [this]
    {
        return (int) frame.size() == tarvik::blockHeaderSize && frame[14] == tarvik::command::install && ! sawBlockMarker;
    };

    if (isStartMarker (raw, size))
    {
        // Inside a data block the marker after the header belongs to the block.
        if (inFrame && awaitingBlockMarker())
        {
            sawBlockMarker = true;
            return;
        }

        if (inFrame && ! frame.empty())
            ++rejected;   // an unfinished frame is dropped

        frame.clear();
        inFrame = true;
        sawBlockMarker = false;
        return;
    }

    if (! isByteMessage (raw, size) || ! inFrame)
        return;

    if (raw[1] > 0x0F || raw[2] > 0x0F || awaitingBlockMarker())
        return reject();

    frame.push_back ((Byte) ((raw[1] << 4) | raw[2]));

    if ((int) frame.size() == tarvik::blockHeaderSize)
    {
        if (! std::equal (std::begin (frameHead), std::end (frameHead), frame.begin()))
            return reject();

        if (frame[14] != tarvik::command::install)
            return frameComplete();

        if (frame[15] == faults.vanishAtBlock)
            return vanishLocked();
    }
    else if ((int) frame.size() == tarvik::dataBlockSize)
    {
        handleBlock();
    }
}

void SimulatedUpgradeDevice::frameComplete()
{
    const auto command = frame[14], parameter = frame[15];
    const bool intact = frame[16] == tarvik::checksumOf (frame.data(), 16);
    frame.clear();
    inFrame = false;

    if (! intact)
    {
        ++rejected;
        return;
    }

    handleCommand (command, parameter);
}

void SimulatedUpgradeDevice::handleCommand (Byte command, Byte parameter)
{
    if (command == tarvik::command::connect && parameter == 0)
    {
        ++connects;
        connected = true;

        if (! faults.ignoreConnect)
            answer (tarvik::reply::connected);
    }
    else if (command == tarvik::command::erase && connected && parameter == tarvik::eraseParameterFor (product))
    {
        ++erases;
        erased = true;
        nextBlock = 0;
        flash.clear();
        blockNumbers.clear();

        if (! faults.ignoreErase)
            answer (tarvik::reply::eraseDone);
    }
    else if (command == tarvik::command::reset && parameter == 0)
    {
        ++resets;
        connected = erased = false;

        if (faults.powerCycleOnReset)
            answer (tarvik::reply::resetDone, tarvik::reply::powerCycleVelocity);
        else if (! faults.ignoreReset)
            answer (tarvik::reply::resetDone);
    }
    else
    {
        ++rejected;
    }
}

void SimulatedUpgradeDevice::handleBlock()
{
    const int number = frame[15];

    if (number == faults.damageBlock)
        frame[tarvik::blockHeaderSize + 7] ^= 0x5A;

    const bool intact = frame[16] == 0
                        && frame.back() == tarvik::checksumOf (frame.data(), frame.size() - 1);
    const bool inSequence = erased && number == (nextBlock & 0xFF)
                            && (nextBlock + 1) * tarvik::blockImageBytes <= flashSize;

    if (! intact || ! inSequence)
    {
        ++rejected;
        frame.clear();
        inFrame = false;
        return;
    }

    const auto* payload = frame.data() + tarvik::blockHeaderSize;
    flash.insert (flash.end(), payload, payload + tarvik::blockImageBytes);
    blockNumbers.push_back (number);
    ++nextBlock;
    frame.clear();
    inFrame = false;

    if (number != faults.ignoreBlock)
        answer (tarvik::reply::blockWritten);
}

void SimulatedUpgradeDevice::answer (int note, int velocity)
{
    ports.sendFromDevice (inputPort, juce::MidiMessage (0x9F, note, velocity));

    if (answersBeforeSendReturns)
        ports.waitUntilDelivered();
}
}
