/*
 * Turns a mapping into the list of timed MIDI steps that sends it, without opening a port.
 * buildMappingStream visits the controls in a fixed order and calls the encoder for each one's
 * kind; the encoder forms a six-value record, and writeRecord passes it through the StreamWriter
 * as blocks of two. Lone marker and header messages frame the blocks. The methods of Stream and
 * describe() read a finished stream back as sums, records or text.
 */
#include "MappingStream.h"
#include "WireText.h"
#include "../model/MappingIds.h"

namespace mappingstream
{
namespace
{
    // An index outside the known protocols falls back to mackie, so no invalid enum value reaches
    // the encoders.
    Protocol protocolOfIndex (int index)
    {
        return juce::isPositiveAndBelow (index, protocolCount) ? static_cast<Protocol> (index) : Protocol::mackie;
    }

    // Keeps the low four bits, so that adding the result to a base such as 0x40 stays within 0x40
    // to 0x4F: 0x13 becomes 3.
    int low4 (int x)   { return x & 0x0F; }

    // The second data byte the device pairs with each kind of control.
    int fixedSecondByte (ControlKind kind)
    {
        switch (kind)
        {
            case ControlKind::knob:
            case ControlKind::jogWheel:  return 64;
            case ControlKind::fader:     return 0;
            case ControlKind::button:
            default:                     return 127;
        }
    }

    using Record = std::array<int, bytesPerControl>;

    // Bytes go out in pairs, so a record's length must be even. The pause belongs to each pair:
    // six bytes at 5 ms add 15 ms in all.
    void writeRecord (const Record& record, int pauseMs, StreamWriter& out)
    {
        for (size_t i = 0; i < record.size(); i += 2)
        {
            out.addByte (record[i]);
            out.addByte (record[i + 1]);
            out.flush (pauseMs);
        }
    }

    // MCP family: the message comes from the protocol's working table, with the group's own
    // second data byte.
    Record mcpRecord (const StreamWriter& out, Protocol p, int id, int secondByte)
    {
        // The table gives the first three values and the caller the fourth; the two zeros fill the
        // record up to the length that the other records have.
        const auto r = out.tables().recordFor (p, id);
        return { r[0], r[1], r[2], secondByte, 0, 0 };
    }

    int property (const StreamWriter& out, int id, const juce::Identifier& name)
    {
        return intProperty (getControl (out.map(), id), name);
    }
}

juce::MidiMessage endMarker()          { return juce::MidiMessage (0x9E, 0x7F, 0x7F); }

juce::MidiMessage mappingHeader (int productId, Protocol p)
{
    // Data bytes inside a SysEx message must stay below 0x80, so the product number is split into
    // two 7-bit parts, high part first: 300 is sent as 2 and 44. The family index is sent counting
    // from 1.
    const uint8_t bytes[] { 0xF0, 0x1D, 0x03,
                            (uint8_t) ((productId >> 7) & 0x7F), (uint8_t) (productId & 0x7F),
                            (uint8_t) familyFlag (p), (uint8_t) (familyIndex (p) + 1),
                            0x7F, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

int Stream::totalPauseMs() const
{
    // Adds up the pauses alone; the time the messages themselves take on the wire is not included.
    int total = 0;

    for (const auto& step : steps)
        total += step.pauseMs;

    return total;
}

int Stream::messageCount() const
{
    int total = 0;

    for (const auto& step : steps)
        total += (int) step.messages.size();

    return total;
}

int Stream::blockCount() const
{
    int total = 0;

    for (const auto& step : steps)
        total += step.isBlock ? 1 : 0;

    return total;
}

// Joins the two data bytes of each block message back into one byte, high half first: 0x0B and
// 0x00 give 0xB0. Lone messages are skipped, since they carry no control's bytes.
std::vector<std::array<uint8_t, bytesPerControl>> Stream::controlRecords() const
{
    std::vector<uint8_t> bytes;

    for (const auto& step : steps)
        if (step.isBlock)
            for (const auto& m : step.messages)
                bytes.push_back ((uint8_t) ((m.getRawData()[1] << 4) | m.getRawData()[2]));

    // The division rounds down, so bytes that do not fill a whole record are left out, and the
    // loop below stops at the same limit.
    std::vector<std::array<uint8_t, bytesPerControl>> records (bytes.size() / bytesPerControl);

    for (size_t i = 0; i < records.size() * bytesPerControl; ++i)
        records[i / bytesPerControl][i % bytesPerControl] = bytes[i];

    return records;
}

StreamWriter::StreamWriter (const juce::ValueTree& m, const ProtocolTables& t, Stream& into)
    : sentMap (m), workingTables (t), stream (into)
{
}

void StreamWriter::addByte (int value)
{
    block.push_back (byteMessage (value));
}

// Bytes reach the stream only here. The block has been moved from and its state is unspecified, so
// it is cleared before the next bytes are added.
void StreamWriter::flush (int pauseMs)
{
    stream.steps.push_back ({ std::move (block), true, pauseMs });
    block.clear();
}

// Goes straight into the stream, ahead of any bytes still waiting in the block. Encoders therefore
// flush all they add before they return.
void StreamWriter::sendAlone (const juce::MidiMessage& message, int pauseMs)
{
    stream.steps.push_back ({ { message }, false, pauseMs });
}

void encodeButton (int pauseMs, int id, int protocolIndex, StreamWriter& out)
{
    const auto p = protocolOfIndex (protocolIndex);
    const auto control = getControl (out.map(), id);
    const auto value = intProperty (control, MappingIds::value);

    if (isHuiFamily (p))
    {
        // Both changing values come from the control's own properties. This case is tested before
        // the number, so a `value` of 0 has no effect in the HUI family.
        writeRecord ({ 0x0B, 0xB0, 0x0F, intProperty (control, MappingIds::value1),
                       0x2F, intProperty (control, MappingIds::value2) }, pauseMs, out);
        return;
    }

    // A button programmed with number 0 is sent as a plain note 0 on channel 1, whatever its
    // table record holds.
    if (value == 0)
    {
        writeRecord ({ 9, 0x90, 0, 127, 0, 0 }, pauseMs, out);
        return;
    }

    // The kind comes from the id stored in the control, not from the parameter. A button, or a
    // kind the switch does not name, gets 127.
    const auto secondByte = fixedSecondByte (kindOfControl (intProperty (control, MappingIds::id)));
    writeRecord (mcpRecord (out, p, id, secondByte), pauseMs, out);
}

void encodeJogKey (int pauseMs, int id, int protocolIndex, StreamWriter& out)
{
    const auto p = protocolOfIndex (protocolIndex);

    if (isHuiFamily (p))
    {
        // Ids count from 1 and the table from 0, so id 1 reads element 0. An id outside the range
        // takes a default address instead of reading past the table.
        const auto a = isControlId (id) ? out.tables().userHuiAddress[(size_t) (id - 1)] : HuiAddress {};
        writeRecord ({ 0x0B, 0xB0, 0x0F, a.first, 0x2F, a.second }, pauseMs, out);
        return;
    }

    writeRecord (mcpRecord (out, p, id, 127), pauseMs, out);
}

void encodeKnob (int pauseMs, int id, int protocolIndex, StreamWriter& out)
{
    const auto p = protocolOfIndex (protocolIndex);

    if (isHuiFamily (p))
    {
        // Only the low half of value2 is used: 0x13 gives a third value of 0x43.
        writeRecord ({ 0x0B, 0xB0, 0x40 + low4 (property (out, id, MappingIds::value2)), 0x40, 0, 0 }, pauseMs, out);
        return;
    }

    writeRecord (mcpRecord (out, p, id, 64), pauseMs, out);
}

void encodeJogWheel (int pauseMs, int /*id*/, int protocolIndex, StreamWriter& out)
{
    const auto p = protocolOfIndex (protocolIndex);

    if (isHuiFamily (p))
    {
        // There is one wheel, so the id is ignored and a fixed table entry is read. Only its
        // second half is sent; the first place always holds 0x0D here.
        const auto j = out.tables().userHuiJogAddress[1];
        writeRecord ({ 0x0B, 0xB0, 0x0F, 0x0D, 0x2F, j.second }, pauseMs, out);
        return;
    }

    writeRecord (mcpRecord (out, p, ControlIds::jogWheel, 64), pauseMs, out);
}

void encodeFader (int pauseMs, int id, int protocolIndex, StreamWriter& out)
{
    const auto p = protocolOfIndex (protocolIndex);

    if (isHuiFamily (p))
    {
        const auto function = property (out, id, MappingIds::value);
        // With value2 at 3, function 12 gives 0x43, 0x40, 0, 0 after the first two values, while
        // function 5 gives 3, 0, 0x23, 0.
        const auto value2 = low4 (property (out, id, MappingIds::value2));

        // Fader functions 9-17 are the touch-sensitive rows; everything else, including a value
        // outside 0-17 (no function), takes the plain row.
        if (function >= 9 && function <= 17)
            writeRecord ({ 0x0B, 0xB0, 0x40 + value2, 0x40, 0, 0 }, pauseMs, out);
        else
            writeRecord ({ 0x0B, 0xB0, value2, 0, 0x20 + value2, 0 }, pauseMs, out);

        return;
    }

    writeRecord (mcpRecord (out, p, id, 0), pauseMs, out);
}

Stream buildMappingStream (const juce::ValueTree& map, const ProtocolTables& tables, int productId)
{
    Stream stream;
    // Room for the four lone messages and three blocks for each control, so the list need not grow
    // while it is filled.
    stream.steps.reserve (4 + controlCount * 3);

    const auto p = protocolOfMap (map);
    const auto protocolIndex = static_cast<int> (p);
    StreamWriter out (map, tables, stream);

    out.sendAlone (frameStartMarker(), 0);
    out.sendAlone (mappingHeader (productId, p), headerPauseMs);

    using namespace ControlIds;

    // No encoder adds the control's id to its record, so a record is matched to its control by its
    // place. Swapping these loops or leaving out an id would shift the records that follow.
    for (int id = 1; id < firstJogKey; ++id)                       encodeButton (blockPauseMs, id, protocolIndex, out);
    for (int id = firstJogKey; id <= lastJogKey; ++id)             encodeJogKey (blockPauseMs, id, protocolIndex, out);
    for (int id = firstUpperKnobPush; id <= lastUpperKnobPush; ++id) encodeButton (blockPauseMs, id, protocolIndex, out);
    for (int id = mainKnob; id <= lastKnob; ++id)                  encodeKnob (blockPauseMs, id, protocolIndex, out);
    encodeJogWheel (blockPauseMs, jogWheel, protocolIndex, out);
    encodeButton (blockPauseMs, faderTouch, protocolIndex, out);
    encodeFader (blockPauseMs, fader, protocolIndex, out);

    out.sendAlone (frameStartMarker(), 0);
    out.sendAlone (endMarker(), endPauseMs);
    return stream;
}

// Writes one line for each step, with blocks in brackets and a pause only when there is one: two
// messages a and b with 5 ms read "[a, b] 5 ms".
juce::String describe (const Stream& stream)
{
    juce::String text;

    for (const auto& step : stream.steps)
    {
        juce::StringArray messages;

        for (const auto& m : step.messages)
            messages.add (midiHexLine (m));

        text << (step.isBlock ? "[" + messages.joinIntoString (", ") + "]" : messages.joinIntoString (", "));

        if (step.pauseMs > 0)
            text << " " << step.pauseMs << " ms";

        text << "\n";
    }

    return text;
}
}
