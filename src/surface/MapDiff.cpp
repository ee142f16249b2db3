/*
 * Compares two maps by the bytes that would be sent for them. compare builds both streams with
 * sentRecords, walks them control by control and keeps those whose records differ, with the texts
 * from editorText and messageText. describe then turns that result into lines, without needing the
 * models again.
 */
#include "MapDiff.h"
#include "ControlTitles.h"
#include "MappingText.h"
#include "../link/MappingStream.h"

namespace mapdiff
{
namespace
{
    using Record = std::array<uint8_t, mappingstream::bytesPerControl>;

    juce::String hexBytes (std::initializer_list<uint8_t> bytes)
    {
        // toHexString puts a space between bytes by default, which gives "90 5E 7F".
        return juce::String::toHexString (bytes.begin(), (int) bytes.size()).toUpperCase();
    }

    juce::String keyAndName (Protocol p)
    {
        return toKey (p) + " (" + displayName (p) + ")";
    }

    juce::String side (const juce::String& text, const juce::String& message)
    {
        return "\"" + text + "\" " + message;
    }
}

std::vector<Record> sentRecords (const OrvPlus& model)
{
    return mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                              mappingstream::productIdentifier).controlRecords();
}

juce::String editorText (const OrvPlus& model, int id)
{
    return mappingText (model, kindOfControl (id), id, getControl (model.getCurrentMap(), id), jogModeShowing (id));
}

juce::String messageText (const Record& r)
{
    // The first byte must repeat the high half of the status byte: 09 goes with 90. If the two
    // disagree, the short form would hide it, so the whole record is shown.
    if (r[0] != (r[1] >> 4))
        return "[" + hexBytes ({ r[0], r[1], r[2], r[3], r[4], r[5] }) + "]";

    auto text = hexBytes ({ r[1], r[2], r[3] });

    // The HUI family's buttons and fader take a second message on the same status; the MCP
    // family's records end in two zeros, which the device does not send.
    if (r[4] != 0 || r[5] != 0)
        text << ", " << hexBytes ({ r[1], r[4], r[5] });

    return text;
}

Differences compare (const OrvPlus& a, const OrvPlus& b)
{
    Differences result;
    result.protocolA = a.getProtocol();
    result.protocolB = b.getProtocol();
    result.protocolsDiffer = result.protocolA != result.protocolB;

    const auto recordsA = sentRecords (a), recordsB = sentRecords (b);
    // The assertion works in debug builds only; the smaller size in the loop keeps a release build
    // inside both lists.
    jassert (recordsA.size() == (size_t) controlCount && recordsB.size() == (size_t) controlCount);

    for (size_t i = 0; i < juce::jmin (recordsA.size(), recordsB.size()); ++i)
    {
        // Equal bytes settle it, even when the two editor texts differ, as they can when the DAW
        // references do.
        if (recordsA[i] == recordsB[i])
            continue;

        // Records start at index 0 and ids at 1, so record 18 belongs to control 19.
        const auto id = (int) i + 1;
        result.controls.push_back ({ id, editorText (a, id), editorText (b, id),
                                     messageText (recordsA[i]), messageText (recordsB[i]) });
    }

    return result;
}

juce::StringArray describe (const Differences& differences)
{
    // Stays empty when the streams are the same.
    juce::StringArray lines;

    if (differences.protocolsDiffer)
        lines.add ("Protocols differ: " + keyAndName (differences.protocolA) + " | "
                   + keyAndName (differences.protocolB));

    for (const auto& c : differences.controls)
        lines.add (controlTitle (c.controlId) + " (" + juce::String (c.controlId) + "): "
                   + side (c.textA, c.messageA) + " | " + side (c.textB, c.messageB));

    return lines;
}
}
