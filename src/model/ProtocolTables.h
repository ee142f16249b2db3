#pragma once

#include "Controls.h"
#include <array>
#include <cstdint>

// Six bytes per control: status nibble, full status byte, first data byte, the factory second
// data byte (kept, never transmitted), two reserved zeros.
struct McpRecord
{
    std::array<uint8_t, 6> bytes {};

    uint8_t& operator[] (size_t i)        { return bytes[i]; }
    uint8_t operator[] (size_t i) const   { return bytes[i]; }
    bool operator== (const McpRecord& other) const { return bytes == other.bytes; }
};

using McpTable = std::array<McpRecord, controlCount>;

// A HUI function's address: a zone or controller number, then a port or sub-address.
struct HuiAddress
{
    uint8_t first = 0, second = 0;

    bool operator== (const HuiAddress& other) const { return first == other.first && second == other.second; }
};

// The working byte tables that the editor writes through the model and the transmission reads.
// They start zeroed and are filled from the factory data when the model builds its maps.
struct ProtocolTables
{
    McpTable mackieTable {}, logicTable {}, userMcpTable {};

    std::array<int, controlCount> userHuiFunction {};
    std::array<HuiAddress, controlCount> userHuiAddress {};
    std::array<HuiAddress, 8> userHuiKnobAddress {};
    std::array<HuiAddress, 9> userHuiFaderAddress {};
    std::array<HuiAddress, 2> userHuiJogAddress {};

    // mackie, pro-tools and usrdef-hui read mackieTable; logic logicTable; usrdef-mcp userMcpTable.
    McpTable& tableFor (Protocol);
    const McpTable& tableFor (Protocol) const;

    // Record id - 1 of the protocol's table, or an all-zero record for an id outside 1-87, so that
    // no id taken from data can read outside the table.
    McpRecord recordFor (Protocol, int id) const;
};
