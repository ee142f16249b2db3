/*
 * Rebuilds upload frames from three-byte MIDI messages, each carrying one byte as two nibbles, and
 * acts on them as a boot loader does. receive gathers the bytes; a complete header goes to
 * commandComplete, or for an install frame the gathering goes on until blockComplete. Blocks are
 * taken only after an erase, and an erase only after a connect. The configured faults are
 * consulted along the way and alter the frame, the answer or the device's presence. Answers leave
 * at once or wait in a queue, ordered by due time, that has its own lock.
 */
#include "UpgradeBootLoader.h"
#include "../firmware/device/UploadWire.h"
#include <algorithm>

namespace simulator
{
using tarvik::Byte;

namespace
{
    // 63488 bytes, room for 124 blocks of 512, so block numbers 0 to 123 fit.
    constexpr int flashSize = 0xF800;
    // Fourteen bytes long, which puts the command at index 14, its parameter or block number at 15
    // and the header checksum at 16.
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

// The program must connect and erase again after this. Counters, block numbers, faults and the
// reset hook stay as they are.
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

// The hook runs with the lock held, so it must not call back into the boot loader.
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

// A command counts once it is accepted, even if a fault then keeps its answer back.
int UpgradeBootLoader::connectsReceived() const { std::lock_guard<std::mutex> l (lock); return connects; }
int UpgradeBootLoader::erasesReceived() const   { std::lock_guard<std::mutex> l (lock); return erases; }
int UpgradeBootLoader::resetsReceived() const   { std::lock_guard<std::mutex> l (lock); return resets; }
int UpgradeBootLoader::framesRejected() const   { std::lock_guard<std::mutex> l (lock); return rejected; }

// True from the end of an install header until its second start marker. The size is tested first,
// so that index 14 is read only when it exists.
bool UpgradeBootLoader::awaitingBlockMarker() const
{
    return (int) frame.size() == tarvik::blockHeaderSize && frame[14] == tarvik::command::install && ! sawBlockMarker;
}

// Bytes that follow are ignored until the next start marker, so a bad frame counts once. The
// expected block number stays, so the same block can be sent again.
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

        // A marker straight after another leaves nothing to drop and is not counted.
        if (inFrame && ! frame.empty())
            ++rejected;   // an unfinished frame is dropped

        frame.clear();
        inFrame = true;
        sawBlockMarker = false;
        return;
    }

    // Other messages are passed over without ending the frame.
    if (! isByteMessage (raw, size) || ! inFrame)
        return;

    // A byte that comes where the block's marker is due spoils the frame just as a value above a
    // nibble does.
    if (raw[1] > 0x0F || raw[2] > 0x0F || awaitingBlockMarker())
        return rejectFrame();

    // High nibble first: data bytes 04 and 09 give 0x49.
    frame.push_back ((Byte) ((raw[1] << 4) | raw[2]));

    if ((int) frame.size() == tarvik::blockHeaderSize)
    {
        if (! std::equal (std::begin (frameHead), std::end (frameHead), frame.begin()))
            return rejectFrame();

        if (frame[14] != tarvik::command::install)
            return commandComplete();

        // Decided on the header, before any payload. The default of -1 equals no byte value, so it
        // matches no block.
        if (frame[15] == faults.vanishAtBlock || faultAt (Step::block, frame[15], StepFault::Kind::vanish))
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
    const auto step = command == tarvik::command::connect ? Step::connect
                    : command == tarvik::command::erase   ? Step::erase
                    : command == tarvik::command::reset   ? Step::reset
                                                          : Step::none;

    // Damaged before the check, so the ordinary checksum test refuses the frame. XOR with a
    // non-zero value changes the byte whatever it was.
    if (faultAt (step, -1, StepFault::Kind::badChecksum))
        frame[16] ^= 0x5A;

    const bool intact = frame[16] == tarvik::checksumOf (frame.data(), 16);
    frame.clear();
    inFrame = false;

    // Comes before the checksum verdict, so a vanishing device neither answers nor counts a
    // rejection.
    if (faultAt (step, -1, StepFault::Kind::vanish))
    {
        if (vanish)
            vanish();

        return;
    }

    if (! intact)
    {
        ++rejected;
        return;
    }

    handleCommand (command, parameter);
}

// Connect and reset are accepted at any time with parameter 0; erase needs an earlier connect and
// this product's parameter. Anything else is counted as rejected and gets no answer.
void UpgradeBootLoader::handleCommand (Byte command, Byte parameter)
{
    if (command == tarvik::command::connect && parameter == 0)
    {
        ++connects;
        connected = true;

        if (! faults.ignoreConnect)
            answerStep (Step::connect, -1, tarvik::reply::connected);
    }
    else if (command == tarvik::command::erase && connected && parameter == tarvik::eraseParameterFor (product))
    {
        ++erases;
        erased = true;
        nextBlock = 0;
        flash.clear();
        blockNumbers.clear();

        if (! faults.ignoreErase)
            answerStep (Step::erase, -1, tarvik::reply::eraseDone);
    }
    else if (command == tarvik::command::reset && parameter == 0)
    {
        ++resets;
        connected = erased = false;

        // Handled here rather than left to answerStep, because a power-cycle reply must also skip
        // the reset hook.
        if (faults.powerCycleOnReset || faultAt (Step::reset, -1, StepFault::Kind::powerCycleReply))
        {
            answer (Step::reset, -1, tarvik::reply::resetDone, tarvik::reply::powerCycleVelocity);
            return;
        }

        if (! faults.ignoreReset)
            answerStep (Step::reset, -1, tarvik::reply::resetDone);

        // Runs after the answer is sent or queued, and also when a fault keeps that answer back.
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

    // Hits the eighth payload byte each time this block arrives, so sending it again fails too.
    if (number == faults.damageBlock || faultAt (Step::block, number, StepFault::Kind::badChecksum))
        frame[tarvik::blockHeaderSize + 7] ^= 0x5A;

    // An install frame carries 0 in the header's checksum place; its last byte covers everything
    // before it.
    const bool intact = frame[16] == 0
                        && frame.back() == tarvik::checksumOf (frame.data(), frame.size() - 1);
    // With 512-byte blocks, block 5 needs 3072 bytes and fits; block 124 would need 64000 and is
    // refused.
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

    // The block is already stored and the sequence has moved on, so a repeat of the same number is
    // refused as out of sequence.
    if (number != faults.ignoreBlock)
        answerStep (Step::block, number, tarvik::reply::blockWritten);
}

// The block number matters only at the block step. Step::none matches nothing, so neither the
// default fault nor an unknown command sets one off.
bool UpgradeBootLoader::faultAt (Step step, int block, StepFault::Kind kind) const
{
    const auto& f = faults.atStep;
    return step != Step::none && f.step == step && f.kind == kind && (step != Step::block || f.block == block);
}

void UpgradeBootLoader::answerStep (Step step, int block, int note)
{
    if (faultAt (step, block, StepFault::Kind::silence))
        return;

    if (faultAt (step, block, StepFault::Kind::powerCycleReply))
        return answer (step, block, note, tarvik::reply::powerCycleVelocity);

    answer (step, block, note);
}

// With repliesLateMs at 50 and repliesDoubledAfterMs at 20, the answer goes out after 50 ms and
// again after 70.
void UpgradeBootLoader::answer (Step step, int block, int note, int velocity)
{
    const juce::MidiMessage message (0x9F, note, velocity);
    const auto late = juce::jmax (0, faults.repliesLateMs);

    if (late == 0)
    {
        if (reply)
            reply (message);
    }
    else
    {
        sendLater (message, late);
    }

    const bool doubled = faults.repliesDoubledAfterMs >= 0
                         && (faults.doubledBlockReply < 0 || (step == Step::block && block == faults.doubledBlockReply));

    if (doubled)
        sendLater (message, late + faults.repliesDoubledAfterMs);
}

void UpgradeBootLoader::sendLater (const juce::MidiMessage& message, int milliseconds)
{
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    {
        std::lock_guard<std::mutex> l (heldLock);
        // Goes behind entries due at the same moment, so equal times keep the order in which they
        // were asked for.
        const auto after = std::upper_bound (held.begin(), held.end(), due,
                                             [] (auto t, const auto& entry) { return t < entry.first; });
        held.emplace (after, due, message);
    }

    if (later == nullptr)
        later = std::make_unique<DelayedActions>();

    // The action sends whatever is due, not one particular message; if deliverDueReplies was
    // called before it, it may find nothing left.
    later->after (milliseconds, [this] { deliverDueReplies(); });
}

// reply runs with heldLock held, so it must not lead back here or to another held-back answer.
void UpgradeBootLoader::deliverDueReplies()
{
    // Held while sending, so that two callers never send the same answers out of order.
    std::lock_guard<std::mutex> l (heldLock);
    const auto now = std::chrono::steady_clock::now();

    while (! held.empty() && held.front().first <= now)
    {
        const auto message = held.front().second;
        held.pop_front();

        if (reply)
            reply (message);
    }
}
}
