// Feeds arbitrary MIDI to the upload handler's reply decoding, as the input port would.
// Invariant: a message sets exactly the reply flag its decoding names (velocity 127 first: the
// power-cycle reply; then note 127, 0, 1, 2) and only when it is a Note On on channel 16 with
// both data bytes; everything else (a status byte cut short, other channels and kinds,
// system-exclusive messages of any length) changes nothing. A "block written" reply is counted
// once, and with no block sent it is marked as belonging to none.
#include "FuzzInput.h"
#include "firmware/device/MidiInputHandler.h"

using fuzzinput::check;

namespace
{
    using Flags = tarvik::MidiInputHandler::ReplyFlags;

    Flags expectedAfter (Flags flags, const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();

        if (m.getRawDataSize() < 3 || d[0] != 0x9F)
            return flags;

        if (d[2] == 127)       flags.powerCycleReply = true;
        else if (d[1] == 127)  flags.connectAck = true;
        else if (d[1] == 0)    flags.eraseAck = true;
        else if (d[1] == 1)    { ++flags.blockAcks; flags.unplacedBlockAck = true; }
        else if (d[1] == 2)    flags.resetAck = true;

        return flags;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static tarvik::UpgradeOwner owner;
    static tarvik::MidiInputHandler handler (owner, tarvik::ProductId (tarvik::ProductId::zelvix));

    handler.clearReplyFlags();

    fuzzinput::forEachMessage (data, size, [&] (const juce::MidiMessage& m)
    {
        const auto expected = expectedAfter (handler.getReplyFlags(), m);
        handler.handleIncomingMidiMessage (nullptr, m);
        check (handler.getReplyFlags() == expected, "a reply sets exactly the flag it names");
    });

    return 0;
}
