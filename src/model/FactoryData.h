#pragma once

#include "ProtocolTables.h"

// The device's factory programming: the MCP message of every control, the Logic differences,
// the HUI function of every control and the HUI address tables.
namespace FactoryData
{
    constexpr int huiFunctionCount = 115;
    constexpr int knobAddressCount = 8;
    constexpr int faderAddressCount = 18;
    constexpr int jogAddressCount = 1;

    // The address bytes a button's two HUI lists offer: a zone 0x00-0x1D (the first bytes of the
    // address table), then a port 0x40-0x47. Most such pairs are no entry of the table.
    constexpr int huiZoneCount = 30;
    constexpr int huiPortBase = 0x40;
    constexpr int huiPortCount = 8;

    constexpr bool isListedButtonAddress (HuiAddress address)
    {
        return address.first < huiZoneCount && address.second >= huiPortBase && address.second < huiPortBase + huiPortCount;
    }

    const McpTable& mcpTable();

    // Logic's table differs from the MCP one in byte 2 of ids 4, 6 and 7.
    struct LogicDifference { int id; uint8_t number; };
    const std::array<LogicDifference, 3>& logicDifferences();

    // Factory HUI function of a control id; 0 for an id outside 1-87.
    int huiFunctionOf (int id);

    const std::array<HuiAddress, huiFunctionCount>& huiAddressTable();
    const std::array<HuiAddress, knobAddressCount>& knobAddressTable();
    const std::array<HuiAddress, faderAddressCount>& faderAddressTable();
    const std::array<HuiAddress, jogAddressCount>& jogAddressTable();

    // Index of the first entry equal to the address, or -1.
    template <size_t size>
    int indexOfAddress (const std::array<HuiAddress, size>& table, HuiAddress address)
    {
        for (size_t i = 0; i < size; ++i)
            if (table[i] == address)
                return (int) i;

        return -1;
    }

    // Entry `index` of a table, or (0, 0) when the index lies outside it.
    template <size_t size>
    HuiAddress addressAt (const std::array<HuiAddress, size>& table, int index)
    {
        return index >= 0 && index < (int) size ? table[(size_t) index] : HuiAddress {};
    }
}
