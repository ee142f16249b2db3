/*
 * Holds the factory programming as compact constants and expands it into the tables that the rest
 * of the model copies from. Control messages become six-byte MCP records, and runs of HUI
 * addresses become a flat table indexed by function number. The larger tables are built on first
 * use in function-local statics and handed out as const references, so callers share one
 * unchanging copy.
 */
#include "FactoryData.h"

namespace FactoryData
{
namespace
{
    enum Kind { note, cc, pitch };
    // For pitch the number is not used.
    struct FactoryMessage { Kind kind; int number; };

    // Ids 1-87 in order.
    constexpr FactoryMessage factoryMessages[controlCount] {
        // 1-16
        { note, 50 }, { note, 74 }, { note, 75 }, { note, 76 }, { note, 51 }, { note, 77 }, { note, 78 }, { note, 79 },
        { note, 62 }, { note, 63 }, { note, 64 }, { note, 65 }, { note, 66 }, { note, 67 }, { note, 68 }, { note, 69 },
        // 17-32
        { note, 52 }, { note, 84 }, { note, 85 }, { note, 87 }, { note, 53 }, { note, 88 }, { note, 89 }, { note, 90 },
        { note, 80 }, { note, 81 }, { note, 82 }, { note, 83 }, { note, 70 }, { note, 71 }, { note, 72 }, { note, 73 },
        // 33-47
        { note, 54 }, { note, 55 }, { note, 56 }, { note, 57 }, { note, 58 }, { note, 59 }, { note, 60 }, { note, 61 },
        { note, 48 }, { note, 49 }, { note, 46 }, { note, 47 }, { note, 16 }, { note, 8 }, { note, 0 },
        // 48-61
        { note, 91 }, { note, 93 }, { note, 92 }, { note, 94 }, { note, 86 }, { note, 95 }, { note, 100 }, { note, 40 },
        { note, 41 }, { note, 42 }, { note, 43 }, { note, 44 }, { note, 45 }, { note, 104 },
        // 62-75
        { note, 32 }, { note, 32 }, { note, 33 }, { note, 34 }, { note, 35 }, { note, 101 }, { note, 96 }, { note, 97 },
        { note, 98 }, { note, 99 }, { note, 36 }, { note, 37 }, { note, 38 }, { note, 39 },
        // 76-87
        { cc, 16 }, { cc, 16 }, { cc, 17 }, { cc, 18 }, { cc, 19 }, { cc, 20 }, { cc, 21 }, { cc, 22 }, { cc, 23 },
        { cc, 60 }, { note, 104 }, { pitch, 0 }
    };

    // Byte 0 repeats the high half of the status in byte 1, so the two must agree. For example, {
    // note, 50 } becomes { 9, 0x90, 50, 127, 0, 0 }.
    McpRecord recordOf (FactoryMessage m)
    {
        McpRecord r;

        switch (m.kind)
        {
            case note:  r.bytes = { 9, 0x90, (uint8_t) m.number, 127, 0, 0 }; break;
            case cc:    r.bytes = { 11, 0xB0, (uint8_t) m.number, 64, 0, 0 }; break;
            case pitch: r.bytes = { 14, 0xE0, 0, 0, 0, 0 }; break;
        }

        return r;
    }

    // Each value is an index into the table from buildHuiAddressTable. Values may repeat: ids 62
    // and 63 both have function 4, so a function does not identify a single control.
    constexpr int factoryHuiFunctions[controlCount] {
        57, 56, 58, 109, 108, 107, 110, 106, 100, 102, 103, 99, 98, 101, 105, 74,      // 1-16
        94, 95, 75, 59, 60, 112, 114, 113, 94, 95, 92, 90, 88, 89, 93, 96,             // 17-32
        55, 52, 111, 97, 50, 51, 53, 54, 61, 63, 62, 64, 2, 3, 6,                      // 33-47
        83, 85, 84, 86, 91, 87, 79, 67, 67, 73, 72, 66, 65, 1,                         // 48-61
        4, 4, 10, 16, 22, 82, 77, 81, 80, 78, 28, 34, 40, 46,                          // 62-75
        0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 0                                             // 76-87
    };

    // Consecutive HUI functions share a first byte; the second bytes follow in order.
    struct AddressRun { uint8_t first; std::initializer_list<uint8_t> seconds; };

    // A function's number is its position in the flattened runs, so inserting or moving a run
    // renumbers the functions after it and breaks factoryHuiFunctions. Function 0 is (29, 71), and
    // the eight strips take 1 to 48, six each: function 10 is the fourth port of strip 1, (1, 68).
    std::array<HuiAddress, huiFunctionCount> buildHuiAddressTable()
    {
        // An AddressRun only refers to its list of second bytes, so this one has to live as long
        // as runs does.
        const std::initializer_list<uint8_t> stripPorts { 64, 66, 67, 68, 70, 71 };

        const AddressRun runs[] {
            { 29, { 71 } },
            { 0, stripPorts }, { 1, stripPorts }, { 2, stripPorts }, { 3, stripPorts },
            { 4, stripPorts }, { 5, stripPorts }, { 6, stripPorts }, { 7, stripPorts },
            { 8, { 64, 65, 66, 67, 68, 69, 71 } },
            { 9, { 64, 65, 66, 67, 69 } },
            { 10, { 64, 65, 66, 67 } },
            { 11, { 64, 65, 66, 67, 68, 69, 70, 71 } },
            { 12, { 64, 65, 66, 67 } },
            { 13, { 64, 65, 66, 67, 68, 69 } },
            { 14, { 65, 66, 67, 68, 69 } },
            { 15, { 64, 65, 66, 67, 68 } },
            { 16, { 65, 66, 67, 68 } },
            { 20, { 64 } },
            { 24, { 64, 65, 66, 67, 68, 69, 71 } },
            { 25, { 66 } },
            { 26, { 64, 65, 67, 68, 69 } },
            { 27, { 71 } },
            { 28, { 65, 70, 71 } },
        };

        std::array<HuiAddress, huiFunctionCount> table {};
        size_t next = 0;

        for (const auto& run : runs)
            for (auto second : run.seconds)
                table.at (next++) = { run.first, second };

        // Catches runs that are too short in debug builds; the remaining entries would otherwise
        // stay (0, 0).
        jassert (next == table.size());
        return table;
    }
}

const McpTable& mcpTable()
{
    static const McpTable table = []
    {
        McpTable t {};

        for (size_t i = 0; i < t.size(); ++i)
            t[i] = recordOf (factoryMessages[i]);

        return t;
    }();

    return table;
}

const std::array<LogicDifference, 3>& logicDifferences()
{
    // The three numbers are the MCP ones in rotation: ids 4, 6 and 7 go from 76, 77, 78 to 77, 78,
    // 76, so no number is used twice among them.
    static const std::array<LogicDifference, 3> differences { { { 4, 77 }, { 6, 78 }, { 7, 76 } } };
    return differences;
}

int huiFunctionOf (int id)
{
    // The fallback 0 is also a real function, that of ids 76 and 77 for instance, so it cannot
    // serve as an error sign.
    return isControlId (id) ? factoryHuiFunctions[id - 1] : 0;
}

const std::array<HuiAddress, huiFunctionCount>& huiAddressTable()
{
    static const auto table = buildHuiAddressTable();
    return table;
}

const std::array<HuiAddress, knobAddressCount>& knobAddressTable()
{
    static const auto table = []
    {
        std::array<HuiAddress, knobAddressCount> t {};

        // Entries run from (64, 0) to (64, 7).
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = { 64, (uint8_t) i };

        return t;
    }();

    return table;
}

const std::array<HuiAddress, faderAddressCount>& faderAddressTable()
{
    static const auto table = []
    {
        std::array<HuiAddress, faderAddressCount> t {};

        // Nine is half of faderAddressCount, and one pass fills both halves: index 3 gives (32, 3)
        // at entry 3 and (64, 3) at entry 12. Entries 9 to 16 equal the eight knob addresses, so
        // an address alone does not tell which table it came from.
        for (size_t i = 0; i < 9; ++i)
        {
            t[i] = { 32, (uint8_t) i };
            t[i + 9] = { 64, (uint8_t) i };
        }

        return t;
    }();

    return table;
}

const std::array<HuiAddress, jogAddressCount>& jogAddressTable()
{
    // The same address is function 77 in the button table, the factory function of id 68.
    static const std::array<HuiAddress, jogAddressCount> table { { { 13, 64 } } };
    return table;
}
}
