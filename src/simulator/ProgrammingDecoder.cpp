/*
 * Rebuilds a device programming from a stream of MIDI messages with a small state machine. handle
 * passes a message to the handler of the current state, which moves the state on, collects a byte
 * or ends the frame through fail. Header fields gather in pending and data bytes in bytes until
 * the end marker lets completeFrame cut them into records and hand them over. An upgrade request
 * takes the place of a mapping header and ends the frame at once. Messages must be handed in wire
 * order, because the state is the only memory of what came before.
 */
#include "ProgrammingDecoder.h"
#include "../link/WireText.h"
#include "../firmware/device/UploadWire.h"

namespace simulator
{
namespace
{
    // The size is tested before the bytes, so a shorter message is never read past its end.
    bool isMessage (const juce::MidiMessage& m, uint8_t a, uint8_t b, uint8_t c)
    {
        const auto* d = m.getRawData();
        return m.getRawDataSize() == 3 && d[0] == a && d[1] == b && d[2] == c;
    }

    bool isFrameStart (const juce::MidiMessage& m)   { return isMessage (m, 0x8F, 0x7F, 0x7F); }
    bool isEndMarker (const juce::MidiMessage& m)    { return isMessage (m, 0x9E, 0x7F, 0x7F); }

    bool isByteMessage (const juce::MidiMessage& m)
    {
        return m.getRawDataSize() == 3 && m.getRawData()[0] == 0x9F;
    }

    // F0 1D 03: the maker's system-exclusive prefix, shared by mapping headers and upgrade requests.
    bool hasMakerPrefix (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        return m.getRawDataSize() >= 6 && d[0] == 0xF0 && d[1] == 0x1D && d[2] == 0x03;
    }

    // Checks only the frame of the message. The product, family and protocol bytes are left to
    // readHeader, so that a bad value there gets a fault of its own.
    bool isMappingHeaderShape (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        return m.getRawDataSize() == 9 && hasMakerPrefix (m) && d[7] == 0x7F && d[8] == 0xF7;
    }

    bool isUpgradeShape (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();

        if (! hasMakerPrefix (m))
            return false;

        if (m.getRawDataSize() == 9)
            return d[5] == 0x00 && d[6] == 0x7F && d[7] == 0x7F && d[8] == 0xF7;

        return m.getRawDataSize() == 8 && d[5] == 0x55 && d[6] == 0x7F && d[7] == 0xF7;
    }

    // Joins two seven-bit halves, high one first: 0x01 0x02 gives 128 + 2 = 130. It reads bytes 3
    // and 4 without a length check, so callers test the message's shape first.
    int codeOf (const juce::MidiMessage& m)
    {
        return (m.getRawData()[3] << 7) | m.getRawData()[4];
    }

}

ProgrammingDecoder::ProgrammingDecoder (int product) : productId (product)
{
}

int ProgrammingDecoder::upgradeModeCode (int product)
{
    return tarvik::upgradeModeCode (tarvik::ProductId (product));
}

bool ProgrammingDecoder::isUpgradeRequest (const juce::MidiMessage& m, int product)
{
    // The mask cuts the code to the 14 bits that two seven-bit halves can carry; a code with
    // higher bits set could otherwise never match.
    return isUpgradeShape (m) && codeOf (m) == (upgradeModeCode (product) & 0x3FFF);
}

void ProgrammingDecoder::startFrame()
{
    state = State::expectHeader;
    pending = {};
    bytes.clear();
    bytes.reserve ((size_t) byteCount);
}

// Ends the frame and drops its bytes. The state goes to idle before the marker test below, because
// startFrame sets expectHeader and a later reset would undo it. The returned fault therefore may
// come with a new frame already open.
ProgrammingDecoder::Outcome ProgrammingDecoder::fail (Fault::Kind kind, const juce::String& what, const juce::MidiMessage& m)
{
    state = State::idle;
    bytes.clear();

    Outcome outcome;
    outcome.fault = Fault { kind, what + " (got " + midiHexLine (m) + ")" };

    // A frame start marker that broke a frame still starts the next one.
    if (isFrameStart (m))
        startFrame();

    return outcome;
}

ProgrammingDecoder::Outcome ProgrammingDecoder::handle (const juce::MidiMessage& m)
{
    switch (state)
    {
        case State::idle:          return handleOutsideFrame (m);
        case State::expectHeader:  return handleHeader (m);
        case State::readingBytes:  return handleBytes (m);
        case State::expectEnd:     return handleEnd (m);
        default:                   return {};
    }
}

ProgrammingDecoder::Outcome ProgrammingDecoder::handleOutsideFrame (const juce::MidiMessage& m)
{
    if (isFrameStart (m))
    {
        startFrame();
        return {};
    }

    // An upgrade request sent without the start marker lands here too, through its prefix, and is
    // reported as a fault instead of being obeyed.
    if (isByteMessage (m) || isEndMarker (m) || hasMakerPrefix (m))
        return fail (Fault::Kind::missingStartMarker, "frame content without a frame start marker", m);

    return {};   // not addressed to the programming input
}

// After a frame start marker: a mapping header, or the enter-upgrade-mode message.
ProgrammingDecoder::Outcome ProgrammingDecoder::handleHeader (const juce::MidiMessage& m)
{
    // This test has to come first: the nine-byte upgrade request also ends in 7F F7 and so passes
    // isMappingHeaderShape. Taken as a header, it would fail on its protocol byte 7F.
    if (isUpgradeShape (m))
        return takeUpgradeRequest (m);

    if (! isMappingHeaderShape (m))
        return fail (Fault::Kind::missingHeader, "frame start marker not followed by a mapping header", m);

    return readHeader (m);
}

ProgrammingDecoder::Outcome ProgrammingDecoder::takeUpgradeRequest (const juce::MidiMessage& m)
{
    if (codeOf (m) != (upgradeModeCode (productId) & 0x3FFF))
        return fail (Fault::Kind::wrongProduct, "upgrade request for another product", m);

    // The request is complete in itself, so the frame closes here without a second start marker or
    // an end marker.
    state = State::idle;
    Outcome outcome;
    outcome.upgradeRequested = true;
    return outcome;
}

ProgrammingDecoder::Outcome ProgrammingDecoder::readHeader (const juce::MidiMessage& m)
{
    const auto* d = m.getRawData();

    if (codeOf (m) != productId)
        return fail (Fault::Kind::wrongProduct, "mapping header for product " + juce::String (codeOf (m)), m);

    // Family may be 0 or 1 and protocol 1 to 4. Nothing is stored in pending until both have
    // passed.
    if (d[5] > 1 || d[6] < 1 || d[6] > 4)
        return fail (Fault::Kind::badHeader, "unknown family or protocol in the mapping header", m);

    pending.productId = codeOf (m);
    pending.family = d[5];
    pending.protocolIndex = d[6];
    state = State::readingBytes;
    return {};
}

// The byte messages, ended by the second frame start marker after exactly byteCount of them.
ProgrammingDecoder::Outcome ProgrammingDecoder::handleBytes (const juce::MidiMessage& m)
{
    if (isByteMessage (m))
        return readByte (m);

    if (isFrameStart (m))
    {
        // The count must be exactly 87 * 6 = 522. After 521 byte messages this marker yields
        // wrongCount, and fail then uses the same marker to open the next frame.
        if ((int) bytes.size() != byteCount)
            return fail (Fault::Kind::wrongCount, juce::String (bytes.size()) + " byte messages instead of " + juce::String (byteCount), m);

        state = State::expectEnd;
        return {};
    }

    if (isEndMarker (m))
        return fail (Fault::Kind::missingSecondMarker, "end marker without the second frame start marker", m);

    return fail (Fault::Kind::foreignMessage, "foreign message after byte message " + juce::String (bytes.size()), m);
}

ProgrammingDecoder::Outcome ProgrammingDecoder::readByte (const juce::MidiMessage& m)
{
    const auto hi = m.getRawData()[1], lo = m.getRawData()[2];

    // Checked before the count, so a surplus message with a bad nibble is reported for its nibble.
    if (hi > 15 || lo > 15)
        return fail (Fault::Kind::nibbleAboveFifteen, "byte message " + juce::String (bytes.size() + 1) + " has a nibble above 15", m);

    // The 523rd byte message fails at once instead of waiting for the marker. This keeps bytes
    // within byteCount, which the indexing in completeFrame relies on.
    if ((int) bytes.size() == byteCount)
        return fail (Fault::Kind::wrongCount, "more than " + juce::String (byteCount) + " byte messages", m);

    // Each message carries one byte as two nibbles: 0A 05 becomes 0xA5.
    bytes.push_back ((uint8_t) ((hi << 4) | lo));
    return {};
}

ProgrammingDecoder::Outcome ProgrammingDecoder::handleEnd (const juce::MidiMessage& m)
{
    if (! isEndMarker (m))
        return fail (Fault::Kind::missingEndMarker, "second frame start marker not followed by the end marker", m);

    return completeFrame();
}

// The bytes read, laid out as the records the device stores.
ProgrammingDecoder::Outcome ProgrammingDecoder::completeFrame()
{
    pending.records.assign ((size_t) Programming::recordCount, {});

    // Exactly byteCount bytes are present, since expectEnd is reached only after that check. Byte
    // 13 goes to record 13 / 6 = 2, position 13 % 6 = 1.
    for (size_t i = 0; i < bytes.size(); ++i)
        pending.records[i / Programming::bytesPerRecord][i % Programming::bytesPerRecord] = bytes[i];

    state = State::idle;
    bytes.clear();

    Outcome outcome;
    // Moving hands the records over without copying them; pending is then reset so that it does
    // not stay in a moved-from state.
    outcome.programming = std::move (pending);
    pending = {};
    return outcome;
}
}
