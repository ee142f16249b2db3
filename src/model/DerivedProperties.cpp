#include "OrvPlus.h"
#include "MappingIds.h"
#include "FactoryData.h"

namespace
{
    // Under usrdef-hui a knob, the fader and a jog-wheel control keep their HUI function in
    // `value`: the fader's transmitted row depends on it, and a saved map gives its functions
    // back to the working tables through it. A button's value is the function its address names.
    bool keepsFunctionInValue (Protocol p, int n)
    {
        return p == Protocol::usrdefHui && kindOfControl (n) != ControlKind::button;
    }
}

// Rewrites value1, value2, value, type and chan of one control node from the working tables,
// as protocol p reads them.
static void rewriteControl (const OrvPlus& model, juce::ValueTree control, Protocol p, bool jogUsesControlTable)
{
    const auto n = intProperty (control, MappingIds::id);

    if (! control.hasType (MappingIds::control) || ! isControlId (n))
        return;

    control.setProperty (MappingIds::value1, model.readControlHuiByte (p, n, 1), nullptr);
    control.setProperty (MappingIds::value2, model.readControlHuiByte (p, n, 2), nullptr);
    control.setProperty (MappingIds::value,
                         keepsFunctionInValue (p, n) ? model.getTables().userHuiFunction[(size_t) (n - 1)]
                                                     : model.readControlValue (p, n, jogUsesControlTable),
                         nullptr);
    control.setProperty (MappingIds::type,
                         isHuiFamily (p) ? toKey (MessageType::cc)
                                         : messageTypeKeyOfNibble (model.readControlType (p, n)),
                         nullptr);
    control.setProperty (MappingIds::chan, model.readControlChannel (p, n), nullptr);
}

// The same for every control of `map`.
static void rewriteControls (const OrvPlus& model, const juce::ValueTree& map, Protocol p, bool jogUsesControlTable)
{
    for (auto control : map.getChildWithName (MappingIds::controls))
        rewriteControl (model, control, p, jogUsesControlTable);
}

// The device surface shows the tables, not whatever the tree last held: before any button is
// bound, every control of the current map is rewritten from the working tables.
void OrvPlus::rewriteDerivedProperties (bool jogUsesControlTable)
{
    rewriteControls (*this, getCurrentMap(), getProtocol(), jogUsesControlTable);
}

juce::ValueTree OrvPlus::mapAsShown (Protocol p) const
{
    auto copy = getRoot().getChildWithProperty (MappingIds::mode, toKey (p)).createCopy();

    // Under usrdef-hui every control that is no button keeps its function in `value`, so the
    // jog flag changes nothing that is written.
    rewriteControls (*this, copy, p, false);
    return copy;
}

void OrvPlus::resetControl (int n, bool jogUsesControlTable)
{
    const auto p = getProtocol();

    if (! isUserDefined (p) || ! isControlId (n))
        return;

    auto& tables = getTables();
    const auto index = (size_t) (n - 1);

    // The entries DefaultMaps::fillProtocolTables gives the control; the knob, fader and jog
    // address tables are never edited.
    if (p == Protocol::usrdefMcp)
    {
        tables.userMcpTable[index] = FactoryData::mcpTable()[index];
    }
    else
    {
        tables.userHuiFunction[index] = FactoryData::huiFunctionOf (n);
        tables.userHuiAddress[index] = FactoryData::addressAt (FactoryData::huiAddressTable(), tables.userHuiFunction[index]);
    }

    rewriteControl (*this, getControl (getCurrentMap(), n), p, jogUsesControlTable);
}
