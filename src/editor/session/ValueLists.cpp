/*
 * Builds the texts, selected position and enabled flag of three parameter lists from the protocol,
 * a reading of one control and the jog mode. valueList picks one of three builders, and each
 * splits on the protocol family: the MCP side selects from the control's record in the model's
 * tables, the HUI side from the values in the reading, with bytes named through the function
 * address tables. A builder may leave a selection out of range, because valueList checks it last
 * against the items built. positionNamed goes the other way, from a typed number or name to a
 * position.
 */
#include "ValueLists.h"
#include "../../model/FactoryData.h"
#include "../../model/MappingIds.h"
#include "../../surface/MappingText.h"
#include "../../surface/Vocabulary.h"
#include <cstdio>

namespace
{
    using FactoryData::huiZoneCount;
    using FactoryData::huiPortCount;
    using FactoryData::huiPortBase;
    constexpr int faderPortCount = 9;       // fader second bytes 0-8
    constexpr int mcpNumberCount = 128;     // MIDI data values

    template <typename... Args>
    juce::String format (const char* pattern, Args... args)
    {
        // snprintf cuts the text at 63 characters plus the terminator, so the callers format only
        // the position here and append the names, which can grow long when joined, as juce::String
        // afterwards.
        char text[64] {};
        std::snprintf (text, sizeof (text), pattern, args...);
        return juce::String (text);
    }

    // Jog-wheel controls stand for the jog keys outside jog mode 0, and then offer what a button does.
    bool actsAsButton (ControlKind kind, int jogMode)
    {
        return kind == ControlKind::button || (kind == ControlKind::jogWheel && jogMode != 0);
    }

    int selectedIfBelow (int index, int count)
    {
        return juce::isPositiveAndBelow (index, count) ? index : -1;
    }

    // The type nibble the lists work with: HUI-family controls always send controllers.
    int typeNibble (const OrvPlus& model, int id)
    {
        const auto p = model.getProtocol();
        // Element 0 of a control's record is its type nibble; channelList reads element 1 of the
        // same record and numberList element 2.
        return isHuiFamily (p) ? 11 : model.getTables().recordFor (p, id)[0];
    }

    // A HUI byte is named by the functions it reaches, as the Function list names them: a first
    // byte (a zone) by every function of that zone, a second byte (a port) by the function at
    // it in the control's zone (any zone for a knob, whose function is its second byte alone,
    // as huiFunctionOf reads it). A byte that reaches none shows "--", as a controller without
    // a name does.
    juce::String huiByteName (ControlKind kind, int jogMode, int which, int byte, int zone)
    {
        juce::StringArray names;

        for (int i = 0; i < huiFunctionCount (kind, jogMode); ++i)
        {
            const auto address = huiAddressOf (kind, jogMode, i);
            // For a first byte the zone is ignored, which is why typeList can pass 0 for it; for a
            // second byte a negative zone accepts the function in any zone.
            const bool reached = which == 1 ? address.first == byte : (zone < 0 || address.first == zone) && address.second == byte;

            if (reached && huiFunctionName (kind, i, jogMode).trim().isNotEmpty())
                names.addIfNotAlreadyThere (huiFunctionName (kind, i, jogMode).trim());
        }

        return names.isEmpty() ? juce::String ("--") : names.joinIntoString (", ");
    }

    // Each item: its position, as every list counts, and the byte's name.
    void nameHuiBytes (juce::StringArray& items, const char* positionPattern, ControlKind kind, int jogMode, int which,
                       const std::vector<int>& bytes, int zone)
    {
        items.clear();

        for (size_t position = 0; position < bytes.size(); ++position)
            items.add (format (positionPattern, (int) position) + huiByteName (kind, jogMode, which, bytes[position], zone));
    }

    std::vector<int> byteRange (int first, int count)
    {
        std::vector<int> bytes;
        for (int b = first; b < first + count; ++b)
            bytes.push_back (b);
        return bytes;
    }

    ValueList typeList (const OrvPlus& model, const ControlReading& c, int jogMode)
    {
        const auto p = model.getProtocol();
        const auto kind = kindOfControl (c.id);
        ValueList list;

        if (! isHuiFamily (p))
        {
            list.items = { "1) Note", "2) CC", "3) PitchBend" };
            list.firstNumber = 1;
            // A negative index becomes 0 and selects Note, in step with mcpNumberName, which falls
            // back to note names.
            list.selected = juce::jmax (0, messageTypeIndexOfNibble (typeNibble (model, c.id)));
            return list;
        }

        if (actsAsButton (kind, jogMode))
        {
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 1, byteRange (0, huiZoneCount), 0);
            // A first byte outside the zones selects the last zone instead of none.
            list.selected = juce::isPositiveAndBelow (c.value1, huiZoneCount) ? c.value1 : huiZoneCount - 1;
        }
        else if (kind == ControlKind::fader)
        {
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 1, { 0x20, 0x40 }, 0);
            // The division maps the two bytes to their positions: 0x20 is 32 and 32 / 64 is 0,
            // 0x40 is 64 and 64 / 64 is 1. A byte of 128 or more gives 2 or above, which valueList
            // turns into no selection.
            list.selected = c.value1 / 64;
        }
        else
        {
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 1, { kind == ControlKind::knob ? 0x40 : 0x0D }, 0);
            list.selected = 0;
        }

        return list;
    }

    ValueList channelList (const OrvPlus& model, const ControlReading& c, int jogMode)
    {
        const auto p = model.getProtocol();
        const auto kind = kindOfControl (c.id);
        ValueList list;

        if (! isHuiFamily (p))
        {
            for (int channel = 1; channel <= 16; ++channel)
                list.items.add (juce::String (channel));

            list.firstNumber = 1;

            // The low four bits are the channel counted from 0, which is also the position: 9
            // selects the item "10".
            list.selected = model.getTables().recordFor (p, c.id)[1] & 0x0F;
            return list;
        }

        // The buttons' row is the only one whose positions are not widened to two characters.
        const auto zone = c.value1;

        if (kind == ControlKind::button)
            nameHuiBytes (list.items, "%d) ", kind, jogMode, 2, byteRange (huiPortBase, huiPortCount), zone);
        else if (kind == ControlKind::knob)
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 2, byteRange (0, huiPortCount), -1);
        else if (kind == ControlKind::fader)
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 2, byteRange (0, faderPortCount), zone);
        else
            nameHuiBytes (list.items, "%2d) ", kind, jogMode, 2,
                          jogMode != 0 ? byteRange (huiPortBase, huiPortCount) : std::vector<int> { huiPortBase }, zone);

        // Button items start at huiPortBase, so the base comes off before the range check, and a
        // second byte below it goes negative and selects nothing. Knobs and faders start at 0 and
        // fall back to the first item when their byte is out of range.
        if (actsAsButton (kind, jogMode))
            list.selected = selectedIfBelow (c.value2 - huiPortBase, huiPortCount);
        else if (kind == ControlKind::knob)
            list.selected = juce::jmax (0, selectedIfBelow (c.value2, huiPortCount));
        else if (kind == ControlKind::fader)
            list.selected = juce::jmax (0, selectedIfBelow (c.value2, faderPortCount));
        else
            list.selected = 0;

        return list;
    }

    juce::String mcpNumberName (Protocol p, int nibble, int i)
    {
        switch (nibble)
        {
            case 11:  return controllerName (i);
            case 14:  return pitchBendName (i);
            default:  return noteName (i) + "  " + functionName (p, i);   // any other nibble too
        }
    }

    ValueList numberList (const OrvPlus& model, const ControlReading& c, int jogMode)
    {
        const auto p = model.getProtocol();
        const auto kind = kindOfControl (c.id);
        ValueList list;

        if (! isHuiFamily (p))
        {
            const auto nibble = typeNibble (model, c.id);

            // The number is padded on the right to two characters, so item 5 begins "5 ) " and
            // item 12 "12) "; valueItemName finds the ") " in both.
            for (int i = 0; i < mcpNumberCount; ++i)
                list.items.add (format ("%-2d", i) + ") " + mcpNumberName (p, nibble, i));

            list.selected = model.getTables().recordFor (p, c.id)[2];
            return list;
        }

        const auto count = huiFunctionCount (kind, jogMode);

        for (int i = 0; i < count; ++i)
            list.items.add (format ("%d) ", i) + huiFunctionName (kind, i, jogMode));

        // Under pro-tools the control's value is itself the function index; otherwise the function
        // is found from the address bytes value1 and value2.
        list.selected = p == Protocol::proTools ? selectedIfBelow (c.value, count)
                                                : huiFunctionOf (kind, jogMode, c.value1, c.value2);
        return list;
    }
}

juce::String valueListName (ValueListId list)
{
    switch (list)
    {
        case ValueListId::type:     return "typeBox";
        case ValueListId::channel:  return "channelBox";
        case ValueListId::number:
        default:                    return "numberBox";
    }
}

juce::String valueItemName (const juce::String& item)
{
    // Cutting at the first ") " keeps any later one as part of the name. In " 9) Mix, Edit" it is
    // found at 2, so the name starts at 4.
    const auto close = item.indexOf (") ");
    return (close < 0 ? item : item.substring (close + 2)).trim();
}

std::optional<int> positionNamed (const ValueList& list, const juce::String& numberOrName)
{
    const auto token = numberOrName.trim();

    // Without this an empty token would match an item whose name is blank.
    if (token.isEmpty())
        return std::nullopt;

    // One to three digits are always taken as a shown number and never tried as a name, and the
    // length limit keeps getIntValue far from overflow. In the channel list "10" minus firstNumber
    // 1 is position 9, while "0" gives -1 and names nothing.
    if (token.containsOnly ("0123456789") && token.length() <= 3)
    {
        const auto position = token.getIntValue() - list.firstNumber;

        if (juce::isPositiveAndBelow (position, list.items.size()))
            return position;

        return std::nullopt;
    }

    std::optional<int> found;

    for (int i = 0; i < list.items.size(); ++i)
    {
        if (valueItemName (list.items[i]).equalsIgnoreCase (token))
        {
            if (found)
                return std::nullopt;   // "Trim" names two HUI functions: neither is meant for sure

            found = i;
        }
    }

    return found;
}

ControlReading ControlReading::of (const juce::ValueTree& control)
{
    // inMap is not given here and keeps its default of true, even for an invalid tree; ofControlIn
    // sets it from the node.
    return { intProperty (control, MappingIds::id), intProperty (control, MappingIds::value),
             intProperty (control, MappingIds::value1), intProperty (control, MappingIds::value2) };
}

ControlReading ControlReading::ofControlIn (const juce::ValueTree& map, int n)
{
    const auto control = getControl (map, n);
    auto reading = of (control);
    // A missing node has no id to read, so n is put in by hand; the lists look up the control's
    // kind and record by this id.
    reading.id = n;
    reading.inMap = control.isValid();
    return reading;
}

bool listsAreEditable (Protocol p)
{
    return isUserDefined (p);
}

ValueList valueList (const OrvPlus& model, ValueListId id, const ControlReading& control, int jogMode)
{
    auto list = id == ValueListId::type      ? typeList (model, control, jogMode)
              : id == ValueListId::channel   ? channelList (model, control, jogMode)
                                             : numberList (model, control, jogMode);

    // pro-tools shows the HUI address lists without a selection: its addresses are fixed.
    if (model.getProtocol() == Protocol::proTools && id != ValueListId::number)
        list.selected = -1;

    // The last guard for whatever the builders chose: a selection past the items, such as a table
    // number above 127, becomes none.
    list.selected = selectedIfBelow (list.selected, list.items.size());
    list.enabled = listsAreEditable (model.getProtocol()) && control.inMap;
    return list;
}

HuiAddress huiAddressOf (ControlKind kind, int jogMode, int index)
{
    // The jog wheel in mode 0 has one address and ignores the index; in any other mode it falls
    // through to the button table, in line with actsAsButton.
    switch (kind)
    {
        case ControlKind::knob:   return FactoryData::addressAt (FactoryData::knobAddressTable(), index);
        case ControlKind::fader:  return FactoryData::addressAt (FactoryData::faderAddressTable(), index);
        case ControlKind::jogWheel:
            if (jogMode == 0)
                return FactoryData::jogAddressTable()[0];
            [[fallthrough]];
        case ControlKind::button:
        default:                  return FactoryData::addressAt (FactoryData::huiAddressTable(), index);
    }
}

juce::String valueListLabel (ValueListId list, Protocol p)
{
    const bool mcpFamily = ! isHuiFamily (p);

    // The first two labels depend on the family alone, the third on the exact protocol, so a new
    // MCP-family protocol would get "Function" until it is named here.
    switch (list)
    {
        case ValueListId::type:     return mcpFamily ? "Message Type" : "Value1";
        case ValueListId::channel:  return mcpFamily ? "Channel" : "Value2";
        case ValueListId::number:
        default:                    return p == Protocol::mackie || p == Protocol::usrdefMcp ? "Message Number" : "Function";
    }
}
