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
        return isHuiFamily (p) ? 11 : model.getTables().recordFor (p, id)[0];
    }

    juce::StringArray huiBytes (const char* pattern, std::initializer_list<int> bytes)
    {
        juce::StringArray items;
        int position = 0;

        for (auto byte : bytes)
            items.add (format (pattern, position++, byte));

        return items;
    }

    juce::StringArray huiByteRange (const char* pattern, int first, int count)
    {
        juce::StringArray items;

        for (int position = 0; position < count; ++position)
            items.add (format (pattern, position, first + position));

        return items;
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
            list.selected = juce::jmax (0, messageTypeIndexOfNibble (typeNibble (model, c.id)));
            return list;
        }

        if (actsAsButton (kind, jogMode))
        {
            list.items = huiByteRange ("%2d) 0x%02X", 0, huiZoneCount);
            list.selected = juce::isPositiveAndBelow (c.value1, huiZoneCount) ? c.value1 : huiZoneCount - 1;
        }
        else if (kind == ControlKind::fader)
        {
            list.items = huiBytes ("%2d) 0x%02X", { 0x20, 0x40 });
            list.selected = c.value1 / 64;
        }
        else
        {
            list.items = huiBytes ("%2d) 0x%02X", { kind == ControlKind::knob ? 0x40 : 0x0D });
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

            list.selected = model.getTables().recordFor (p, c.id)[1] & 0x0F;
            return list;
        }

        // The buttons' row is the only one whose positions are not widened to two characters.
        if (kind == ControlKind::button)
            list.items = huiByteRange ("%d) 0x%02X", huiPortBase, huiPortCount);
        else if (kind == ControlKind::knob)
            list.items = huiByteRange ("%2d) 0x%02X", 0, huiPortCount);
        else if (kind == ControlKind::fader)
            list.items = huiByteRange ("%2d) 0x%02X", 0, faderPortCount);
        else
            list.items = jogMode != 0 ? huiByteRange ("%2d) 0x%02X", huiPortBase, huiPortCount)
                                      : huiBytes ("%2d) 0x%02X", { huiPortBase });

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

            for (int i = 0; i < mcpNumberCount; ++i)
                list.items.add (format ("%-2d", i) + ") " + mcpNumberName (p, nibble, i));

            list.selected = model.getTables().recordFor (p, c.id)[2];
            return list;
        }

        const auto count = huiFunctionCount (kind, jogMode);

        for (int i = 0; i < count; ++i)
            list.items.add (format ("%d) ", i) + huiFunctionName (kind, i, jogMode));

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
    const auto close = item.indexOf (") ");
    return (close < 0 ? item : item.substring (close + 2)).trim();
}

std::optional<int> positionNamed (const ValueList& list, const juce::String& numberOrName)
{
    const auto token = numberOrName.trim();

    if (token.isEmpty())
        return std::nullopt;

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
    return { intProperty (control, MappingIds::id), intProperty (control, MappingIds::value),
             intProperty (control, MappingIds::value1), intProperty (control, MappingIds::value2) };
}

ControlReading ControlReading::ofControlIn (const juce::ValueTree& map, int n)
{
    const auto control = getControl (map, n);
    auto reading = of (control);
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

    list.selected = selectedIfBelow (list.selected, list.items.size());
    list.enabled = listsAreEditable (model.getProtocol()) && control.inMap;
    return list;
}

HuiAddress huiAddressOf (ControlKind kind, int jogMode, int index)
{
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

    switch (list)
    {
        case ValueListId::type:     return mcpFamily ? "Message Type" : "Value1";
        case ValueListId::channel:  return mcpFamily ? "Channel" : "Value2";
        case ValueListId::number:
        default:                    return p == Protocol::mackie || p == Protocol::usrdefMcp ? "Message Number" : "Function";
    }
}
