#include "UpgradeBootLoader.h"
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

UpgradeBootLoader::UpgradeBootLoader (tarvik::ProductId id,
                                      std::function<void (const juce::MidiMessage&)> r,
                                      std::function<void()> v)
    : product (id), reply (std::move (r)), vanish (std::move (v))
{
}

void UpgradeBootLoader::restart()
{
    std::lock_guard<std::mutex> l (lock);
    frame.clear();
    inFrame = sawBlockMarker = false;
    connected = erased = false;
}

void UpgradeBootLoader::setFaults (const Faults& f)
{
    std::lock_guard<std::mutex> l (lock);
    faults = f;
}

void UpgradeBootLoader::setOnReset (std::function<void()> f)
{
    std::lock_guard<std::mutex> l (lock);
    onReset = std::move (f);
}

std::vector<juce::uint8> UpgradeBootLoader::storedImage() const
{
    std::lock_guard<std::mutex> l (lock);
    return flash;
}

std::vector<int> UpgradeBootLoader::blockNumbersReceived() const
{
    std::lock_guard<std::mutex> l (lock);
    return blockNumbers;
}

int UpgradeBootLoader::connectsReceived() const { std::lock_guard<std::mutex> l (lock); return connects; }
int UpgradeBootLoader::erasesReceived() const   { std::lock_guard<std::mutex> l (lock); return erases; }
int UpgradeBootLoader::resetsReceived() const   { std::lock_guard<std::mutex> l (lock); return resets; }
int UpgradeBootLoader::framesRejected() const   { std::lock_guard<std::mutex> l (lock); return rejected; }

bool UpgradeBootLoader::awaitingBlockMarker() const
{
    return (int) frame.size() == tarvik::blockHeaderSize && frame[14] == tarvik::command::install && ! sawBlockMarker;
}

void UpgradeBootLoader::rejectFrame()
{
    ++rejected;
    frame.clear();
    inFrame = false;
}

void UpgradeBootLoader::receive (const juce::MidiMessage& message)
{
    std::lock_guard<std::mutex> l (lock);
    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();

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
        return rejectFrame();

    frame.push_back ((Byte) ((raw[1] << 4) | raw[2]));

    if ((int) frame.size() == tarvik::blockHeaderSize)
    {
        if (! std::equal (std::begin (frameHead), std::end (frameHead), frame.begin()))
            return rejectFrame();

        if (frame[14] != tarvik::command::install)
            return commandComplete();

        if (frame[15] == faults.vanishAtBlock)
        {
            frame.clear();
            inFrame = false;

            if (vanish)
                vanish();
        }
    }
    else if ((int) frame.size() == tarvik::dataBlockSize)
    {
        blockComplete();
    }
}

void UpgradeBootLoader::commandComplete()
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

void UpgradeBootLoader::handleCommand (Byte command, Byte parameter)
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
        {
            answer (tarvik::reply::resetDone, tarvik::reply::powerCycleVelocity);
            return;
        }

        if (! faults.ignoreReset)
            answer (tarvik::reply::resetDone);

        if (onReset)
            onReset();
    }
    else
    {
        ++rejected;
    }
}

void UpgradeBootLoader::blockComplete()
{
    const int number = frame[15];

    if (number == faults.damageBlock)
        frame[tarvik::blockHeaderSize + 7] ^= 0x5A;

    const bool intact = frame[16] == 0
                        && frame.back() == tarvik::checksumOf (frame.data(), frame.size() - 1);
    const bool inSequence = erased && number == (nextBlock & 0xFF)
                            && (nextBlock + 1) * tarvik::blockImageBytes <= flashSize;

    if (! intact || ! inSequence)
        return rejectFrame();

    const auto* payload = frame.data() + tarvik::blockHeaderSize;
    flash.insert (flash.end(), payload, payload + tarvik::blockImageBytes);
    blockNumbers.push_back (number);
    ++nextBlock;
    frame.clear();
    inFrame = false;

    if (number != faults.ignoreBlock)
        answer (tarvik::reply::blockWritten);
}

void UpgradeBootLoader::answer (int note, int velocity)
{
    if (reply)
        reply (juce::MidiMessage (0x9F, note, velocity));
}
}
