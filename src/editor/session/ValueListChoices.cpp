/*
 * Turns a position picked in one of a control's three lists into the edits it calls for, without
 * making them. choiceSteps checks the pick and returns an ordered plan of field writes and list
 * refills; the model changes only when a write is handed to applyControlWrite. User-defined HUI
 * maps address a control by two bytes from which its number is derived, while the other editable
 * maps set type, channel and number separately. listItemMeaning uses the same position-to-byte
 * rules to give the value behind an item, without needing a model.
 */
#include "ValueLists.h"
#include "../../surface/MappingText.h"
#include "../../model/FactoryData.h"

namespace
{
    ChoiceStep write (ControlField field, int value)
    {
        ChoiceStep step;
        step.action = ChoiceStep::Action::write;
        step.field = field;
        step.value = value;
        return step;
    }

    ChoiceStep refill (ValueListId list)
    {
        ChoiceStep step;
        step.action = ChoiceStep::Action::refill;
        step.list = list;
        return step;
    }

    // First HUI address byte of type-list position pos.
    int firstByteAt (ControlKind kind, int jogMode, int pos)
    {
        switch (kind)
        {
            case ControlKind::knob:      return 0x40;
            // Position 0 gives 0x20; every later position gives 0x40.
            case ControlKind::fader:     return pos == 0 ? 0x20 : 0x40;
            // In jog mode 0 the position is ignored and the byte is fixed; in the other modes the
            // position is the byte.
            case ControlKind::jogWheel:  return jogMode != 0 ? pos : 0x0D;
            case ControlKind::button:
            default:                     return pos;
        }
    }

    // Second HUI address byte of channel-list position pos.
    int secondByteAt (ControlKind kind, int jogMode, int pos)
    {
        switch (kind)
        {
            case ControlKind::knob:      return pos;
            // Wraps after nine entries: position 8 gives 8, position 9 gives 0 again.
            case ControlKind::fader:     return pos % 9;
            case ControlKind::jogWheel:  return jogMode != 0 ? FactoryData::huiPortBase + pos : FactoryData::huiPortBase;
            case ControlKind::button:
            default:                     return FactoryData::huiPortBase + pos;
        }
    }

    // Whichever list was used, the stored number is recomputed from both address bytes, so the
    // three fields stay in step. A byte the choice does not set is taken from the reading `c`.
    // Refills come after the writes whose results they show.
    std::vector<ChoiceStep> userHuiSteps (ValueListId list, int pos, const ControlReading& c, int jogMode)
    {
        const auto kind = kindOfControl (c.id);

        switch (list)
        {
            case ValueListId::type:
            {
                const auto first = firstByteAt (kind, jogMode, pos);
                // The second bytes are named by the functions of the zone chosen.
                return { write (ControlField::value1, first),
                         write (ControlField::number, huiFunctionOf (kind, jogMode, first, c.value2)),
                         refill (ValueListId::channel),
                         refill (ValueListId::number) };
            }

            case ValueListId::channel:
            {
                const auto second = secondByteAt (kind, jogMode, pos);
                return { write (ControlField::value2, second),
                         write (ControlField::number, huiFunctionOf (kind, jogMode, c.value1, second)),
                         refill (ValueListId::number) };
            }

            case ValueListId::number:
            default:
            {
                // The position is resolved to an address first, and the number is then derived
                // from that address instead of from `pos`. Reaching the same two bytes through the
                // type and channel lists therefore stores the same number.
                const auto address = huiAddressOf (kind, jogMode, pos);
                return { write (ControlField::value1, address.first),
                         write (ControlField::value2, address.second),
                         write (ControlField::number, huiFunctionOf (kind, jogMode, address.first, address.second)),
                         refill (ValueListId::type),
                         refill (ValueListId::channel) };
            }
        }
    }

    std::vector<ChoiceStep> mcpSteps (ValueListId list, int pos)
    {
        // In jog mode 0 both jog buttons stand for control 85: one write reaches its node and
        // table entry, and both buttons follow the node.
        switch (list)
        {
            // `pos` indexes the table unchecked here; choiceSteps has already held it to the
            // list's length.
            case ValueListId::type:     return { write (ControlField::type, messageTypeNibbles[(size_t) pos]), refill (ValueListId::number) };
            // Channels are stored from 1, so position 4 writes channel 5.
            case ValueListId::channel:  return { write (ControlField::channel, pos + 1), refill (ValueListId::number) };
            case ValueListId::number:
            default:                    return { write (ControlField::number, pos) };
        }
    }
}

std::vector<ChoiceStep> choiceSteps (const OrvPlus& model, ValueListId list, int position,
                                     const ControlReading& control, int jogMode)
{
    const auto p = model.getProtocol();

    // The bound is the length of the list as built for this very control and jog mode. A negative
    // or too large position, or a protocol with fixed lists, yields no steps, which means nothing
    // to write.
    if (! listsAreEditable (p) || ! juce::isPositiveAndBelow (position, valueList (model, list, control, jogMode).items.size()))
        return {};

    return p == Protocol::usrdefHui ? userHuiSteps (list, position, control, jogMode)
                                    : mcpSteps (list, position);
}

int listItemMeaning (bool huiFamily, ValueListId list, ControlKind kind, int jogMode, int position)
{
    if (! huiFamily)
    {
        switch (list)
        {
            // Clamped because no list length is checked here: position 7 reads entry 2.
            case ValueListId::type:     return messageTypeNibbles[(size_t) juce::jlimit (0, 2, position)];
            case ValueListId::channel:  return position + 1;
            case ValueListId::number:
            default:                    return position;
        }
    }

    switch (list)
    {
        case ValueListId::type:     return firstByteAt (kind, jogMode, position);
        case ValueListId::channel:  return secondByteAt (kind, jogMode, position);
        case ValueListId::number:
        default:
        {
            const auto address = huiAddressOf (kind, jogMode, position);
            // Packs both bytes into one number, first byte high: 0x20 and 3 give 32 * 256 + 3 =
            // 8195.
            return address.first * 256 + address.second;
        }
    }
}

// Carries out a single write. `kind` and `jogMode` matter only for the two HUI bytes, where they
// select the table; the other fields ignore them.
void applyControlWrite (OrvPlus& model, int n, ControlField field, int value, ControlKind kind, int jogMode)
{
    // The jog flag of the HUI edits: jog-wheel controls use the address table outside jog mode 0.
    const bool jogUsesControlTable = kind == ControlKind::jogWheel && jogMode != 0;

    switch (field)
    {
        case ControlField::type:     model.setControlType (n, value); break;
        case ControlField::channel:  model.setControlChannel (n, value); break;
        case ControlField::number:   model.setControlValue (n, value); break;
        case ControlField::value1:   model.setControlHuiByte (n, 1, value, jogUsesControlTable); break;
        case ControlField::value2:   model.setControlHuiByte (n, 2, value, jogUsesControlTable); break;
    }
}
