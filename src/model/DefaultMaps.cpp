/*
 * Creates the factory map trees and loads the factory messages into the working tables. Each map
 * is built from its protocol's keys, gets one placeholder node per control, and is then handed to
 * the table filler, which picks its tables by the mode key stored in the map. That key must
 * therefore be set before the tables are filled.
 */
#include "DefaultMaps.h"
#include "FactoryData.h"
#include "MappingIds.h"

bool DefaultMaps::createDefaultMaps (juce::ValueTree root, ProtocolTables& tables)
{
    if (root.getNumChildren() > 0)
        return false;

    // Maps are appended in enumeration order, with no undo manager, so the step cannot be undone.
    for (int p = 0; p < protocolCount; ++p)
        root.appendChild (buildMap (tables, (Protocol) p), nullptr);

    return true;
}

juce::ValueTree DefaultMaps::buildMap (ProtocolTables& tables, Protocol protocol)
{
    juce::ValueTree map (MappingIds::map);

    auto describe = [&map] (Protocol p)
    {
        map.setProperty (MappingIds::mode, toKey (p), nullptr);
        map.setProperty (MappingIds::name, displayName (p), nullptr);
        map.setProperty (MappingIds::protocol, familyFlag (p), nullptr);
    };

    describe (protocol);
    describe (protocolOfMap (map));

    auto controls = map.getOrCreateChildWithName (MappingIds::controls, nullptr);
    controls.removeAllChildren (nullptr);

    for (int id = 1; id <= controlCount; ++id)
    {
        juce::ValueTree control (MappingIds::control);
        control.setProperty (MappingIds::id, id, nullptr);
        control.setProperty (MappingIds::kind, toKey (kindOfControl (id)), nullptr);
        // Type and values start blank here; the message data itself goes into the tables, not into
        // this node.
        control.setProperty (MappingIds::type, juce::String(), nullptr);
        control.setProperty (MappingIds::chan, 1, nullptr);
        control.setProperty (MappingIds::value, 0, nullptr);
        control.setProperty (MappingIds::value1, 0, nullptr);
        control.setProperty (MappingIds::value2, 0, nullptr);
        controls.addChild (control, id - 1, nullptr);
    }

    fillProtocolTables (tables, map);
    return map;
}

// Overwrites edits in the tables it touches. A HUI-family protocol other than usrdef-hui changes
// no table.
void DefaultMaps::fillProtocolTables (ProtocolTables& tables, const juce::ValueTree& map)
{
    const auto protocol = protocolOfMap (map);

    if (protocol == Protocol::usrdefHui)
    {
        for (int id = 1; id <= controlCount; ++id)
        {
            const auto function = FactoryData::huiFunctionOf (id);
            tables.userHuiFunction[(size_t) (id - 1)] = function;
            // The address is looked up by the function just stored, not by the control's id.
            tables.userHuiAddress[(size_t) (id - 1)] = FactoryData::addressAt (FactoryData::huiAddressTable(), function);
        }

        for (size_t i = 0; i < tables.userHuiFaderAddress.size(); ++i)
            tables.userHuiFaderAddress[i] = FactoryData::faderAddressTable()[i];

        for (size_t i = 0; i < tables.userHuiKnobAddress.size(); ++i)
            tables.userHuiKnobAddress[i] = FactoryData::knobAddressTable()[i];

        for (auto& jog : tables.userHuiJogAddress)
            jog = FactoryData::jogAddressTable()[0];
    }
    else if (! isHuiFamily (protocol))
    {
        // Every MCP-family table is rewritten, whichever MCP protocol is being built.
        tables.userMcpTable = FactoryData::mcpTable();
        tables.logicTable = tables.userMcpTable;
        // Copied before the loop below, so the Logic differences do not reach the Mackie table.
        tables.mackieTable = tables.logicTable;

        for (const auto& difference : FactoryData::logicDifferences())
            tables.logicTable[(size_t) (difference.id - 1)][2] = difference.number;
    }
}
