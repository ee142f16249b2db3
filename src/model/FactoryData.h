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
