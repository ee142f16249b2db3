/*
 * Drives OrvPlus through protocol selection, control edits, table reads, a table reset and the
 * life of its process-wide instance. The tests select a protocol, since that decides which map and
 * which table an edit reaches, then call a setter and compare the control's tree properties and
 * the byte tables with what was expected. An edit can reach the tree without touching a table, so
 * the two are checked separately. Tables are indexed by control id minus one. Apart from the
 * lifecycle test at the end, each test builds models of its own and shares no state with the
 * others.
 */
#include <gtest/gtest.h>
#include "model/FactoryData.h"
#include "model/MappingIds.h"
#include "model/OrvPlus.h"
#include "support/TempFolder.h"

namespace
{
    // Looks the control up in whichever map is current at the time of the call, so a
    // selectProtocol between two calls changes which control comes back.
    juce::ValueTree control (OrvPlus& model, int id) { return getControl (model.getCurrentMap(), id); }

    TEST (ModelSelection, UserFamilyIsRememberedAcrossOtherProtocols)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefHui);
        model.updateProtocolFlag();
        EXPECT_EQ (model.getLastUserFamily(), 1);
        EXPECT_EQ ((int) model.getCurrentMap()[MappingIds::protocol], 1);
        EXPECT_EQ (model.getRoot()[MappingIds::current].toString(), "usrdef-hui");

        // Leaving the user protocols sets the flag to 0, but the remembered family stays 1: the
        // two are separate state, and updateProtocolFlag must not overwrite the family here.
        model.selectProtocol (Protocol::logic);
        model.updateProtocolFlag();
        EXPECT_EQ (model.getLastUserFamily(), 1);
        EXPECT_EQ (model.getProtocolFlag(), 0);
    }

    TEST (ModelSelection, SelectingAloneKeepsFlagAndReference)
    {
        // updateProtocolFlag is left out on purpose: the flag read below must come from the map as
        // loaded, and the absent mck property must read as midiValues.
        OrvPlus model;
        model.selectProtocol (Protocol::proTools);
        EXPECT_EQ (model.getProtocol(), Protocol::proTools);
        EXPECT_EQ (model.getProtocolFlag(), 1);   // the factory map's own flag
        EXPECT_FALSE (model.getCurrentMap().hasProperty (MappingIds::mck));
        EXPECT_EQ (model.getDawMode(), DawMode::midiValues);
    }

    TEST (ModelSelection, DawReferenceOutsideTheListStoresEmpty)
    {
        OrvPlus model;
        model.setDawReference (DawMode::bitwig);
        EXPECT_EQ (model.getCurrentMap()[MappingIds::mck].toString(), "bitwig");
        // 12 names no entry of the list. The property is still written, as an empty text, so
        // "present but empty" and "absent" have to give the same mode, midiValues.
        model.setDawReference ((DawMode) 12);
        EXPECT_TRUE (model.getCurrentMap().hasProperty (MappingIds::mck));
        EXPECT_EQ (model.getCurrentMap()[MappingIds::mck].toString(), "");
        EXPECT_EQ (model.getDawMode(), DawMode::midiValues);
    }

    TEST (ModelSelection, MissingMapLeavesNoCurrentAndDefaults)
    {
        OrvPlus model;
        // Takes away the map that selecting logic would make current. The getters then have to
        // answer with their defaults, mackie and flag 0, instead of reading from an invalid tree.
        model.getRoot().removeChild (1, nullptr);
        model.selectProtocol (Protocol::logic);
        EXPECT_FALSE (model.getCurrentMap().isValid());
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);
        EXPECT_EQ (model.getProtocolFlag(), 0);
        model.setControlValue (5, 9);   // no map to write: must not crash
        model.updateProtocolFlag();
        model.rewriteDerivedProperties (false);
    }

    // One protocol and the table its channel and type edits must reach, held as a pointer to
    // member so that one loop can pick the table out of any ProtocolTables copy.
    struct EditCase
    {
        Protocol protocol;
        McpTable ProtocolTables::*table;   // nullptr: no MCP table may change
    };

    TEST (ControlEdits, ChannelAndTypeGoToTheProtocolsTable)
    {
        // Both user protocols share userMcpTable for channel and type, even usrdefHui, whose
        // values and addresses live in tables of their own. For proTools the edit stays in the
        // tree.
        const EditCase cases[] {
            { Protocol::mackie, &ProtocolTables::mackieTable },
            { Protocol::logic, &ProtocolTables::logicTable },
            { Protocol::usrdefMcp, &ProtocolTables::userMcpTable },
            { Protocol::usrdefHui, &ProtocolTables::userMcpTable },
            { Protocol::proTools, nullptr },
        };

        for (const auto& c : cases)
        {
            OrvPlus model;
            model.selectProtocol (c.protocol);
            // A copy, not a reference, so the edits below cannot change the snapshot they are
            // compared with.
            const auto before = model.getTables();

            model.setControlChannel (10, 3);
            model.setControlType (10, 11);

            EXPECT_EQ ((int) control (model, 10)[MappingIds::chan], 3) << toKey (c.protocol);
            EXPECT_EQ (control (model, 10)[MappingIds::type].toString(), "cc") << toKey (c.protocol);

            auto expected = before;
            if (c.table != nullptr)
            {
                // Control 10 is row 9. Byte 0 holds the type, 11, and byte 1 a MIDI status: 0xB0
                // for a control change plus channel 3 counted from zero, 2, which makes 0xB2.
                auto& r = (expected.*(c.table))[9];
                r[0] = 11;
                r[1] = 0xB2;
            }

            // Comparing whole tables, not just the edited row, also catches a write to a wrong row
            // or to another protocol's table.
            EXPECT_EQ (model.getTables().mackieTable, expected.mackieTable) << toKey (c.protocol);
            EXPECT_EQ (model.getTables().logicTable, expected.logicTable) << toKey (c.protocol);
            EXPECT_EQ (model.getTables().userMcpTable, expected.userMcpTable) << toKey (c.protocol);
        }
    }

    TEST (ControlEdits, TypeChangeKeepsTheChannelBits)
    {
        OrvPlus model;
        // Channel 5 is stored as 4 in the low half of the status byte; with the note-on half 0x90
        // that gives 0x94.
        model.setControlChannel (1, 5);
        EXPECT_EQ (model.getTables().mackieTable[0][1], 0x94);
        // Type 11 swaps the high half from 0x90 to 0xB0 and must carry the low half over: 0x94
        // becomes 0xB4, still channel 5.
        model.setControlType (1, 11);
        EXPECT_EQ (model.getTables().mackieTable[0][0], 11);
        EXPECT_EQ (model.getTables().mackieTable[0][1], 0xB4);
        // Type 5 has no name, so the tree gets an empty text instead of keeping the former "cc".
        model.setControlType (1, 5);
        EXPECT_EQ (control (model, 1)[MappingIds::type].toString(), "");
    }

    TEST (ControlEdits, ValueGoesToByteTwoOrTheHuiFunction)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefMcp);
        model.setControlValue (3, 99);
        EXPECT_EQ (model.getTables().userMcpTable[2][2], 99);
        EXPECT_EQ ((int) control (model, 3)[MappingIds::value], 99);

        // The same setter now writes the control's HUI function, and the value 99 stored for the
        // other user protocol has to survive.
        model.selectProtocol (Protocol::usrdefHui);
        const auto mcpBefore = model.getTables().userMcpTable;
        model.setControlValue (3, 42);
        EXPECT_EQ (model.getTables().userHuiFunction[2], 42);
        EXPECT_EQ (model.getTables().userMcpTable, mcpBefore);

        // Here the value goes to the tree alone: 7 shows up in the control's property while the
        // compared tables stay as they were.
        model.selectProtocol (Protocol::proTools);
        const auto all = model.getTables();
        model.setControlValue (3, 7);
        EXPECT_EQ (model.getTables().userHuiFunction, all.userHuiFunction);
        EXPECT_EQ (model.getTables().mackieTable, all.mackieTable);
        EXPECT_EQ ((int) control (model, 3)[MappingIds::value], 7);
    }

    TEST (ControlEdits, HuiBytesReachTheAddressTableOnlyForButtonsAndJogKeys)
    {
        // The two rows for id 68 differ just in jogFlag, which shows that the flag, not the id
        // alone, decides whether a jog key's address is stored.
        struct Row { int id; bool jogFlag; bool tableChanges; };
        const Row rows[] {
            { 1, false, true },     // button
            { 77, false, false },   // knob
            { 87, false, false },   // fader
            { 68, false, false },   // jog key while the jog buttons stand for the wheel
            { 68, true, true },     // jog key in a jog mode
        };

        for (const auto& r : rows)
        {
            OrvPlus model;
            model.selectProtocol (Protocol::usrdefHui);
            const auto before = model.getTables().userHuiAddress;

            // The two address bytes are set by separate calls, index 1 for the first of the pair
            // and 2 for the second, so the second call must keep what the first one stored.
            model.setControlHuiByte (r.id, 1, 0x0A, r.jogFlag);
            model.setControlHuiByte (r.id, 2, 0x43, r.jogFlag);

            EXPECT_EQ ((int) control (model, r.id)[MappingIds::value1], 0x0A) << r.id;
            EXPECT_EQ ((int) control (model, r.id)[MappingIds::value2], 0x43) << r.id;

            // Where a change is due, the pair lands in row id - 1, for instance row 67 for id 68;
            // otherwise the table must equal the snapshot while the tree still has both bytes.
            auto expected = before;
            if (r.tableChanges)
                expected[(size_t) r.id - 1] = { 0x0A, 0x43 };
            EXPECT_EQ (model.getTables().userHuiAddress, expected) << r.id;
        }

        // With no protocol selected the model is not on usrdefHui, so even a button's byte, which
        // would reach the table there, ends in the tree.
        OrvPlus mcp;
        const auto before = mcp.getTables().userHuiAddress;
        mcp.setControlHuiByte (1, 1, 3, false);
        EXPECT_EQ (mcp.getTables().userHuiAddress, before);
        EXPECT_EQ ((int) getControl (mcp.getCurrentMap(), 1)[MappingIds::value1], 3);
    }

    TEST (ControlEdits, IdsOutsideTheTablesWriteNoTable)
    {
        for (auto p : { Protocol::mackie, Protocol::usrdefHui })
        {
            OrvPlus model;
            model.selectProtocol (p);
            const auto before = model.getTables();

            // 0 and 88 lie just outside the ids 1 to 87, and id - 1 would turn 0 into a negative
            // row. The jog flag is passed as true below so that it cannot be what holds the write
            // back.
            for (int id : { 0, 88, -1, 1000 })
            {
                model.setControlChannel (id, 4);
                model.setControlType (id, 11);
                model.setControlValue (id, 5);
                model.setControlHuiByte (id, 1, 5, true);
            }

            EXPECT_EQ (model.getTables().mackieTable, before.mackieTable);
            EXPECT_EQ (model.getTables().userMcpTable, before.userMcpTable);
            EXPECT_EQ (model.getTables().userHuiFunction, before.userHuiFunction);
            EXPECT_EQ (model.getTables().userHuiAddress, before.userHuiAddress);
        }
    }

    TEST (TableReaders, ReadTheFactoryTables)
    {
        // The readers take the protocol as an argument, so nothing needs to be selected first.
        OrvPlus model;
        EXPECT_EQ (model.readControlChannel (Protocol::mackie, 1), 1);
        EXPECT_EQ (model.readControlType (Protocol::mackie, 77), 11);
        EXPECT_EQ (model.readControlType (Protocol::proTools, 1), 11);
        EXPECT_EQ (model.readControlValue (Protocol::logic, 7, false), 76);
        EXPECT_EQ (model.readControlValue (Protocol::proTools, 1, false), 57);
        EXPECT_EQ (model.readControlValue (Protocol::usrdefHui, 1, false), 57);
        EXPECT_EQ (model.readControlValue (Protocol::usrdefHui, 77, false), 0);
        EXPECT_EQ (model.readControlValue (Protocol::usrdefHui, 85, false), 0);
        EXPECT_EQ (model.readControlValue (Protocol::usrdefHui, 85, true), 77);   // (13, 64) is also HUI function 77
        // For a mackie button both byte indices give the same number, 50; knob 77 gives 0. The
        // proTools reads below return two separate address bytes, such as 13 and 64 for control
        // 85.
        EXPECT_EQ (model.readControlHuiByte (Protocol::mackie, 1, 1), 50);
        EXPECT_EQ (model.readControlHuiByte (Protocol::mackie, 1, 2), 50);
        EXPECT_EQ (model.readControlHuiByte (Protocol::mackie, 77, 1), 0);
        EXPECT_EQ (model.readControlHuiByte (Protocol::proTools, 87, 1), 32);
        EXPECT_EQ (model.readControlHuiByte (Protocol::proTools, 87, 2), 0);
        EXPECT_EQ (model.readControlHuiByte (Protocol::proTools, 85, 1), 13);
        EXPECT_EQ (model.readControlHuiByte (Protocol::proTools, 85, 2), 64);
        EXPECT_EQ (model.readControlHuiByte (Protocol::proTools, 79, 2), 2);
        // Ids outside the tables read as a usable default, channel 1 or value 0, not as an
        // out-of-range row.
        EXPECT_EQ (model.readControlChannel (Protocol::mackie, 0), 1);
        EXPECT_EQ (model.readControlValue (Protocol::mackie, 88, false), 0);
    }

    TEST (TableReaders, HuiFunctionOutsideItsTableReadsZero)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefHui);
        // A negative function cannot serve as an index, and the 40 set for control 87 yields no
        // address byte either; both reads must come back as 0.
        model.setControlValue (77, -3);
        model.setControlValue (87, 40);
        EXPECT_EQ (model.readControlHuiByte (Protocol::usrdefHui, 77, 2), 0);
        EXPECT_EQ (model.readControlHuiByte (Protocol::usrdefHui, 87, 1), 0);
    }

    // A user HUI button reads the address it sends, which its lists may have set to a pair that
    // no function names; its value is then -1.
    TEST (TableReaders, UserHuiButtonReadsTheAddressItSends)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefHui);
        model.setControlHuiByte (1, 1, 9, false);
        model.setControlHuiByte (1, 2, 0x47, false);
        // Set after the address to show which one wins: the value is looked up from the stored
        // pair (9, 0x47), not taken from this 0, and the pair matches no function, hence -1.
        model.setControlValue (1, 0);
        EXPECT_EQ (model.readControlHuiByte (Protocol::usrdefHui, 1, 1), 9);
        EXPECT_EQ (model.readControlHuiByte (Protocol::usrdefHui, 1, 2), 0x47);
        EXPECT_EQ (model.readControlValue (Protocol::usrdefHui, 1, false), -1);

        model.setControlValue (2, 500);   // a function alone does not move the address
        // The expected byte is looked up through the factory function of control 2; 500 must not
        // be used as an index into the address table.
        EXPECT_EQ (model.readControlHuiByte (Protocol::usrdefHui, 2, 1), FactoryData::huiAddressTable()[(size_t) FactoryData::huiFunctionOf (2)].first);
    }

    TEST (ResetTables, RestoresOnlyTheCurrentProtocolsTables)
    {
        // Both user protocols get an edit on control 1 first, so that a reset reaching too far
        // would show in the other one's table.
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefMcp);
        model.setControlValue (1, 1);
        model.selectProtocol (Protocol::usrdefHui);
        model.setControlValue (1, 2);

        model.resetProtocolTables();   // usrdef-hui: the HUI tables only
        EXPECT_EQ (model.getTables().userHuiFunction[0], 57);
        EXPECT_EQ (model.getTables().userMcpTable[0][2], 1);

        model.selectProtocol (Protocol::usrdefMcp);
        // createCopy is needed because a plain ValueTree copy shares its data and would be
        // compared with itself. The reset puts the table back to 50 but leaves the map, with its
        // edited value, alone.
        auto map = model.getCurrentMap().createCopy();
        model.resetProtocolTables();
        EXPECT_EQ (model.getTables().userMcpTable[0][2], 50);
        EXPECT_TRUE (model.getCurrentMap().isEquivalentTo (map));
    }

    TEST (ModelLifecycle, ProcessModelIsCreatedOnceAndNeverAgain)
    {
        // Its settings go to a test folder instead of the machine's common settings.
        TempFolder folder;
        // Set before the first getInstance, so that the process model is created with these
        // options and stores into the test folder.
        auto settings = Preferences::settingsOptions();
        settings.folderName = folder.get().getFullPathName();
        OrvPlus::setProcessSettingsOptions (settings);

        auto* first = OrvPlus::getInstance();
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (OrvPlus::getInstance(), first);
        OrvPlus::deleteInstance();
        // After deletion getInstance gives null instead of building a second model, so code
        // running later in this process cannot count on the instance. The repeated delete below
        // has nothing left to destroy.
        EXPECT_EQ (OrvPlus::getInstance(), nullptr);
        OrvPlus::deleteInstance();

        // Destroying it stored the whole tree.
        juce::PropertiesFile stored (settings.getDefaultFile(), settings);
        // Read after the deletion, since that is what writes the file. A missing entry gives null,
        // and the assertion stops the test before it is dereferenced.
        auto xml = stored.getXmlValue ("modes");
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (juce::ValueTree::fromXml (*xml).getNumChildren(), 5);
    }
}
