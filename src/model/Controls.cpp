#include "Controls.h"
#include "MappingIds.h"

ControlKind kindOfControl (int id)
{
    using namespace ControlIds;

    if (id >= mainKnob && id <= lastKnob)
        return ControlKind::knob;

    if (isJogKey (id) || id == jogWheel)
        return ControlKind::jogWheel;

    if (id == fader)
        return ControlKind::fader;

    // 1-67, 72-75, 86 and any number outside the known ranges.
    return ControlKind::button;
}

juce::ValueTree getControl (const juce::ValueTree& map, int id)
{
    auto controls = map.getChildWithName (MappingIds::controls);

    for (const auto& control : controls)
        if (intProperty (control, MappingIds::id) == id)
            return control;

    return {};
}

Protocol protocolOfMap (const juce::ValueTree& map)
{
    return fromKey<Protocol> (map.getProperty (MappingIds::mode).toString());
}

int familyFlagOfMap (const juce::ValueTree& map)
{
    return intProperty (map, MappingIds::protocol);
}

DawMode dawModeOfMap (const juce::ValueTree& map)
{
    return fromKey<DawMode> (map.getProperty (MappingIds::mck).toString());
}

int intProperty (const juce::ValueTree& node, const juce::Identifier& property, int defaultValue)
{
    if (! node.hasProperty (property))
        return defaultValue;

    const auto& value = node.getProperty (property);

    if (! value.isString())
        return (int) value;

    // The same result as juce::var's conversion of a string (leading blanks, an optional minus,
    // decimal digits, wrapping like a 32-bit unsigned), but computed without the signed
    // overflow that the library's negation of the most negative value would cause.
    auto text = value.toString().getCharPointer().findEndOfWhitespace();
    const bool negative = *text == '-';

    if (negative)
        ++text;

    uint32_t magnitude = 0;

    for (auto c = text.getAndAdvance(); c >= '0' && c <= '9'; c = text.getAndAdvance())
        magnitude = magnitude * 10u + (uint32_t) (c - '0');

    if (negative)
        magnitude = 0u - magnitude;

    int result;
    std::memcpy (&result, &magnitude, sizeof (result));
    return result;
}
