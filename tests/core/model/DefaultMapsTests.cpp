/*
 * Pins down the state a new OrvPlus starts with and the factory tables behind it. The model tests
 * read the property tree under getRoot for maps and controls, and getTables for the message
 * records and HUI addresses kept alongside it. FactoryData is also queried directly, including at
 * indices outside its tables. Control ids start at 1 in the tree while the per-control tables
 * start at 0, so id n sits at index n - 1.
 */
#include <gtest/gtest.h>
#include "model/FactoryData.h"
#include "model/MappingIds.h"
#include "model/DefaultMaps.h"
#include "model/OrvPlus.h"

namespace
{
    // Writes the bytes in order without a bounds check, so a caller must not pass more than the
    // record holds; the calls here pass six. The cast lets them be written as plain int literals.
    McpRecord record (std::initializer_list<int> bytes)
    {
        McpRecord r;
        size_t i = 0;
        for (auto b : bytes)
            r[i++] = (uint8_t) b;
        return r;
    }

    TEST (DefaultMaps, FiveMapsInProtocolOrderWithMackieCurrent)
    {
        OrvPlus model;
        auto root = model.getRoot();

        ASSERT_EQ (root.getNumChildren(), 5);
        const char* modes[] { "mackie", "logic", "pro-tools", "usrdef-mcp", "usrdef-hui" };
        const char* names[] { "Mackie", "Logic Pro", "Pro Tools", "User Define", "User Define" };
        // A flag of 1 marks the two HUI maps, pro-tools and usrdef-hui. The last two maps share a
        // display name, so it takes the mode or this flag to tell them apart.
        const int flags[] { 0, 0, 1, 0, 1 };

        for (int i = 0; i < 5; ++i)
        {
            auto map = root.getChild (i);
            EXPECT_EQ (map.getType(), MappingIds::map);
            EXPECT_EQ (map[MappingIds::mode].toString(), modes[i]);
            EXPECT_EQ (map[MappingIds::name].toString(), names[i]);
            EXPECT_EQ ((int) map[MappingIds::protocol], flags[i]);
            EXPECT_EQ (map.hasProperty (MappingIds::mck), i == 0) << modes[i];
        }

        EXPECT_EQ (root[MappingIds::current].toString(), "mackie");
        EXPECT_EQ (root.getChild (0)[MappingIds::mck].toString(), "midi-values");
        // ValueTree equality means the same underlying node, not equal content, so this proves
        // that the current map is the one inside the root.
        EXPECT_EQ (model.getCurrentMap(), root.getChild (0));
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);
        EXPECT_EQ (model.getDawMode(), DawMode::midiValues);
        EXPECT_EQ (model.getProtocolFlag(), 0);
        EXPECT_EQ (model.getDeviceName(), "");
        EXPECT_EQ (model.getLastUserFamily(), 0);
    }

    TEST (DefaultMaps, ControlsAsBuiltHoldEmptyTypesAndDefaults)
    {
        OrvPlus model;

        for (const auto& map : model.getRoot())
        {
            auto controls = map.getChildWithName (MappingIds::controls);
            ASSERT_EQ (controls.getNumChildren(), 87);

            for (int i = 0; i < 87; ++i)
            {
                auto control = controls.getChild (i);
                EXPECT_EQ ((int) control[MappingIds::id], i + 1);
                EXPECT_EQ (control[MappingIds::kind].toString(), toKey (kindOfControl (i + 1)));
                EXPECT_EQ (control[MappingIds::type].toString(), "");
                EXPECT_EQ ((int) control[MappingIds::chan], 1);
                EXPECT_EQ ((int) control[MappingIds::value], 0);
                EXPECT_EQ ((int) control[MappingIds::value1], 0);
                EXPECT_EQ ((int) control[MappingIds::value2], 0);
            }

            // Property order is what a saved file's attribute order follows.
            auto first = controls.getChild (0);
            const char* order[] { "id", "kind", "type", "chan", "value", "value1", "value2" };
            ASSERT_EQ (first.getNumProperties(), 7);
            for (int p = 0; p < 7; ++p)
                EXPECT_EQ (first.getPropertyName (p).toString(), order[p]);
        }
    }

    TEST (DefaultMaps, WorkingTablesHoldTheFactoryMessages)
    {
        OrvPlus model;
        const auto& t = model.getTables();

        // Byte 0 repeats the high nibble of the status byte after it: 9 with 0x90, 11 with 0xB0,
        // 14 with 0xE0.
        EXPECT_EQ (t.mackieTable[0], record ({ 9, 0x90, 50, 127, 0, 0 }));
        EXPECT_EQ (t.mackieTable[76], record ({ 11, 0xB0, 16, 64, 0, 0 }));
        EXPECT_EQ (t.mackieTable[84], record ({ 11, 0xB0, 60, 64, 0, 0 }));
        EXPECT_EQ (t.mackieTable[86], record ({ 14, 0xE0, 0, 0, 0, 0 }));
        EXPECT_EQ (t.mackieTable, t.userMcpTable);
        EXPECT_EQ (t.mackieTable, FactoryData::mcpTable());

        // Logic differs in byte 2 of ids 4, 6 and 7 only.
        EXPECT_EQ (t.logicTable[6][2], 76);
        EXPECT_EQ (t.mackieTable[6][2], 78);
        EXPECT_EQ (t.logicTable[3][2], 77);
        EXPECT_EQ (t.logicTable[5][2], 78);
        // Whole records are compared, so a change in a fourth record shows up whichever byte it is
        // in.
        int differing = 0;
        for (size_t i = 0; i < 87; ++i)
            differing += t.logicTable[i] == t.mackieTable[i] ? 0 : 1;
        EXPECT_EQ (differing, 3);

        // The function number picks the row of the HUI address table: 57 gives { 9, 65 } and 0
        // gives { 29, 71 }, as the rows in the next test show.
        EXPECT_EQ (t.userHuiFunction[0], 57);
        EXPECT_EQ (t.userHuiAddress[0], (HuiAddress { 9, 65 }));
        EXPECT_EQ (t.userHuiFunction[86], 0);
        EXPECT_EQ (t.userHuiAddress[86], (HuiAddress { 29, 71 }));
        EXPECT_EQ (t.userHuiJogAddress[0], (HuiAddress { 13, 64 }));
        EXPECT_EQ (t.userHuiJogAddress[1], (HuiAddress { 13, 64 }));
        EXPECT_EQ (t.userHuiKnobAddress[7], (HuiAddress { 64, 7 }));
        EXPECT_EQ (t.userHuiFaderAddress[8], (HuiAddress { 32, 8 }));
    }

    TEST (FactoryData, HuiAddressTableRuns)
    {
        const auto& table = FactoryData::huiAddressTable();
        struct Row { int index; int first, second; };
        const Row rows[] {
            { 0, 29, 71 }, { 1, 0, 64 }, { 2, 0, 66 }, { 6, 0, 71 }, { 7, 1, 64 }, { 48, 7, 71 },
            { 49, 8, 64 }, { 55, 8, 71 }, { 57, 9, 65 }, { 60, 9, 69 }, { 72, 11, 71 }, { 83, 14, 65 },
            { 96, 16, 68 }, { 97, 20, 64 }, { 104, 24, 71 }, { 105, 25, 66 }, { 108, 26, 67 },
            { 111, 27, 71 }, { 114, 28, 71 },
        };

        for (const auto& r : rows)
            EXPECT_EQ (table[(size_t) r.index], (HuiAddress { (uint8_t) r.first, (uint8_t) r.second })) << r.index;

        EXPECT_EQ (FactoryData::faderAddressTable()[9], (HuiAddress { 64, 0 }));
        EXPECT_EQ (FactoryData::faderAddressTable()[17], (HuiAddress { 64, 8 }));
        // Control ids run from 1 to 87, and an id just outside that range has function 0.
        EXPECT_EQ (FactoryData::huiFunctionOf (0), 0);
        EXPECT_EQ (FactoryData::huiFunctionOf (88), 0);
        // 115 is one past row 114, the last one listed above; both bad indices yield a default
        // address instead of reading outside the table.
        EXPECT_EQ (FactoryData::addressAt (table, 115), (HuiAddress {}));
        EXPECT_EQ (FactoryData::addressAt (table, -1), (HuiAddress {}));
    }

    TEST (DefaultMaps, CreatingAgainChangesNothing)
    {
        OrvPlus model;
        // Moves away from the default protocol first, so a second creation that reset the current
        // map would be noticed.
        model.selectProtocol (Protocol::logic);
        // A ValueTree is a handle to shared data; without the deep copy the root would be compared
        // with itself.
        auto before = model.getRoot().createCopy();
        DefaultMaps::createDefaultMaps (model.getRoot(), model.getTables());
        EXPECT_TRUE (model.getRoot().isEquivalentTo (before));
        EXPECT_EQ (model.getProtocol(), Protocol::logic);
    }
}
