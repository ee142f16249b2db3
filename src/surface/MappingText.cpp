/*
 * Works out the label for a control from the map's protocol. For the HUI family, mappingText finds
 * a function index, through huiFunctionOf when the map stores an address, checks it against
 * huiFunctionCount and looks up the name. For other protocols the type in the control's device
 * record decides between pitch bend, controller and note labels.
 */
#include "MappingText.h"
#include "Vocabulary.h"
#include "../model/FactoryData.h"
#include "../model/MappingIds.h"

int huiFunctionOf (ControlKind kind, int jogMode, int firstByte, int secondByte)
{
    const HuiAddress address { (uint8_t) firstByte, (uint8_t) secondByte };
    // The casts above wrap, so 256 would become 0 and could match a wrong address. The tables are
    // searched only when both original values fit a byte.
    const bool bytesFit = juce::isPositiveAndBelow (firstByte, 256) && juce::isPositiveAndBelow (secondByte, 256);

    switch (kind)
    {
        case ControlKind::knob:
            return juce::isPositiveAndBelow (secondByte, FactoryData::knobAddressCount) ? secondByte : 0;

        case ControlKind::fader:
        {
            const auto index = bytesFit ? FactoryData::indexOfAddress (FactoryData::faderAddressTable(), address) : -1;
            return index < 0 ? 17 : index;
        }

        case ControlKind::jogWheel:
            // In any other jog mode these buttons stand for jog keys and use the same table as
            // ordinary buttons.
            if (jogMode == 0)
                return 0;
            [[fallthrough]];

        case ControlKind::button:
        default:
        {
            const auto index = bytesFit ? FactoryData::indexOfAddress (FactoryData::huiAddressTable(), address) : -1;
            // An address that is not found comes back as -1 and becomes function 0.
            return juce::jmax (0, index);
        }
    }
}

int huiFunctionCount (ControlKind kind, int jogMode)
{
    switch (kind)
    {
        case ControlKind::knob:      return FactoryData::knobAddressCount;
        case ControlKind::fader:     return FactoryData::faderAddressCount;
        case ControlKind::jogWheel:  return jogMode != 0 ? FactoryData::huiFunctionCount : 1;
        case ControlKind::button:
        default:                     return FactoryData::huiFunctionCount;
    }
}

int jogModeShowing (int controlId)
{
    if (! ControlIds::isJogKey (controlId))
        return 0;

    return controlId < ControlIds::thirdJogKey ? 1 : 3;
}

juce::String mappingText (const OrvPlus& model, ControlKind kind, int controlNumber,
                          const juce::ValueTree& control, int jogMode)
{
    const auto protocol = model.getProtocol();

    if (isHuiFamily (protocol))
    {
        // usrdefHui keeps a two-byte address in value1 and value2, while the other HUI protocols
        // keep the function index itself in value.
        const auto function = protocol == Protocol::usrdefHui
                                ? huiFunctionOf (kind, jogMode, intProperty (control, MappingIds::value1),
                                                 intProperty (control, MappingIds::value2))
                                : intProperty (control, MappingIds::value);

        // A stored index can be out of range, so it is checked before the name lookup and gives an
        // empty text.
        if (! juce::isPositiveAndBelow (function, huiFunctionCount (kind, jogMode)))
            return {};

        return huiFunctionName (kind, function, jogMode);
    }

    if (! isControlId (controlNumber))
        return {};

    const auto record = model.getTables().recordFor (protocol, controlNumber);
    const auto value = intProperty (control, MappingIds::value);

    // The first byte is the MIDI message type: 14 pitch bend, 11 controller, 9 note on.
    switch (record[0])
    {
        // The low half of the status byte is the channel counted from 0, so E2 reads "PB.3".
        case 14:  return "PB." + juce::String ((record[1] & 0x0F) + 1);
        case 11:  return "CC" + juce::String (value);
        // Logic labels come from the note in the device record, the others from the value stored
        // in the map.
        case 9:   return protocol == Protocol::logic ? logicNoteLabel (kind, record[2])
                                                     : dawFunctionName (model.getDawMode(), value);
        default:  return {};
    }
}
