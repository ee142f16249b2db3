/*
 * Works out which control sends a message and what selection follows from it. A batch is folded
 * one message at a time: each is matched against the working tables' records, and a match is
 * turned into a new state by clickOnSurface. States are returned, not stored, so the caller
 * decides whether to apply them.
 */
#include "TouchSelection.h"
#include "../../surface/SurfaceClick.h"
#include "../../model/Enumerations.h"

namespace
{
    // Status nibbles as the working tables hold them in a record's first byte.
    constexpr int noteNibble = messageTypeNibbles[(int) MessageType::note];
    constexpr int controllerNibble = messageTypeNibbles[(int) MessageType::cc];
    constexpr int pitchNibble = messageTypeNibbles[(int) MessageType::pitch];

    bool recordSends (const McpRecord& record, const juce::MidiMessage& message)
    {
        // The low four bits hold the channel from 0, while JUCE counts from 1. Messages without a
        // channel report 0 and so never match.
        const auto channel = (record[1] & 0x0F) + 1;

        if (message.getChannel() != channel)
            return false;

        switch (record[0])
        {
            case noteNibble:       return message.isNoteOn() && message.getNoteNumber() == record[2];
            case controllerNibble: return message.isController() && message.getControllerNumber() == record[2];
            case pitchNibble:      return message.isPitchWheel();
            default:               return false;
        }
    }
}

std::optional<int> touchedControl (const OrvPlus& model, const juce::MidiMessage& message, int preferred)
{
    const auto protocol = model.getProtocol();

    if (isHuiFamily (protocol))
        return std::nullopt;

    const auto& tables = model.getTables();

    // The id check comes first because 0 stands for no selection and has no record to look up.
    if (isControlId (preferred) && recordSends (tables.recordFor (protocol, preferred), message))
        return preferred;

    // Going upwards makes the lowest id win when several records match.
    for (int id = 1; id <= controlCount; ++id)
        if (recordSends (tables.recordFor (protocol, id), message))
            return id;

    return std::nullopt;
}

std::optional<SelectionState> selectionForTouch (const OrvPlus& model, const SelectionState& current,
                                                 const juce::MidiMessage& message)
{
    if (const auto id = touchedControl (model, message, current.selectedControl))
        return clickOnSurface (current, *id).state;

    return std::nullopt;
}

std::optional<SelectionState> selectionForTouches (const OrvPlus& model, const SelectionState& current,
                                                   const juce::Array<juce::MidiMessage>& messages)
{
    std::optional<SelectionState> last;

    // The first message starts from current and later ones from the last state found; a message
    // that selects nothing leaves that state in place.
    for (const auto& message : messages)
        if (auto next = selectionForTouch (model, last.value_or (current), message))
            last = next;

    return last;
}
