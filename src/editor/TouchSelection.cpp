/*
 * Turns a MIDI message into the selection that shows the control it belongs to. touchedControl
 * compares the message with the records of the current protocol's table, then selectionShowing
 * copies the selection state and changes the layer, knob bank or jog view to suit the id found.
 * selectionForTouch joins the two steps and yields nothing when no record matches.
 */
#include "TouchSelection.h"

namespace
{
    using namespace ControlIds;

    // Status nibbles as the working tables hold them in a record's first byte.
    constexpr int noteNibble = 0x09, controllerNibble = 0x0B, pitchNibble = 0x0E;

    // The record counts channels from 0 and JUCE from 1, so { 0x09, 0x02, 60 } matches note 60 on
    // channel 3. A note-on with velocity 0 is a release to JUCE and does not match.
    bool recordSends (const McpRecord& record, const juce::MidiMessage& message)
    {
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

    bool jogModeShows (int jogMode, int jogKey)
    {
        return jogKey < thirdJogKey ? (jogMode == 1 || jogMode == 2) : (jogMode == 3 || jogMode == 4);
    }
}

std::optional<int> touchedControl (const OrvPlus& model, const juce::MidiMessage& message, int preferred)
{
    const auto protocol = model.getProtocol();

    if (isHuiFamily (protocol))
        return std::nullopt;

    const auto& tables = model.getTables();

    // Tried first so that, when several controls send the same message, the selection stays on
    // this one instead of jumping to the lowest id.
    if (isControlId (preferred) && recordSends (tables.recordFor (protocol, preferred), message))
        return preferred;

    for (int id = 1; id <= controlCount; ++id)
        if (recordSends (tables.recordFor (protocol, id), message))
            return id;

    return std::nullopt;
}

SelectionState selectionShowing (const SelectionState& current, int id)
{
    auto next = current;
    next.selectedControl = id;

    if (id >= 1 && id <= lastChannelStripButton)
    {
        // Eight ids make a layer: id 10 gives layer 9 / 8 = 1 and position 9 % 8 = 1, both counted
        // from 0.
        next.currentLayer = (id - 1) / 8;
        next.channelPosition = (id - 1) % 8;
    }
    else if (id >= firstLowerKnob && id <= lastKnob)
    {
        next.upperKnobBank = id >= firstUpperKnob;
        next.knobPosition = id - (next.upperKnobBank ? firstUpperKnob : firstLowerKnob);
    }
    else if ((id >= firstLowerKnobPush && id < enter) || (id >= firstUpperKnobPush && id <= lastUpperKnobPush))
    {
        next.upperKnobBank = id >= firstUpperKnobPush;
        // Pushes follow the turns in knobPosition: the first push of a bank gets position
        // knobsPerBank.
        next.knobPosition = knobsPerBank + id - (next.upperKnobBank ? firstUpperKnobPush : firstLowerKnobPush);
    }
    else if (isJogKey (id))
    {
        // A mode that already shows the key is kept: for a key below thirdJogKey, mode 2 stays 2
        // and mode 4 becomes 1.
        if (! jogModeShows (current.jogMode, id))
            next.jogMode = id < thirdJogKey ? 1 : 3;

        next.jogSide = id - (id < thirdJogKey ? firstJogKey : thirdJogKey);
    }
    else if (id == jogWheel)
    {
        next.jogMode = 0;
    }

    return next;
}

std::optional<SelectionState> selectionForTouch (const OrvPlus& model, const SelectionState& current,
                                                 const juce::MidiMessage& message)
{
    if (const auto id = touchedControl (model, message, current.selectedControl))
        return selectionShowing (current, *id);

    return std::nullopt;
}
