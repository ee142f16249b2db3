// The sheet of a whole map: every control once, in the device's groups, with the texts the
// editor, `mapora show` and `mapora diff` give it, and the map as it is in memory.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "surface/MapDiff.h"
#include "surface/MapSheet.h"
#include <algorithm>
#include <numeric>

namespace
{
    // Walks rows, groups and entries in turn and gives the first entry with that id, or nullptr
    // when the sheet has none. The pointer leads into the sheet passed in, so it must not be used
    // once that sheet is destroyed or assigned anew.
    const mapsheet::Entry* entryOf (const mapsheet::Sheet& sheet, int id)
    {
        for (const auto& row : sheet.rows)
            for (const auto& group : row.groups)
                for (const auto& entry : group.entries)
                    if (entry.controlId == id)
                        return &entry;

        return nullptr;
    }

    TEST (MapSheet, EveryControlOnceInTheDevicesGroups)
    {
        auto ids = mapsheet::controlsOnSheet();
        // Sorted, the ids must equal 1 to controlCount exactly, so one comparison catches a
        // control left out, one placed twice and an id out of range.
        std::sort (ids.begin(), ids.end());
        std::vector<int> all (controlCount);
        std::iota (all.begin(), all.end(), 1);
        EXPECT_EQ (ids, all);

        FreshSession session;
        const auto sheet = mapsheet::sheetOf (session.model());
        // Fatal on failure, because rows[0] is read next.
        ASSERT_EQ (sheet.rows.size(), 3u);

        // The five layers side by side, each its eight channel buttons in order.
        ASSERT_EQ (sheet.rows[0].groups.size(), 5u);

        for (int layer = 0; layer < 5; ++layer)
        {
            const auto& group = sheet.rows[0].groups[(size_t) layer];
            EXPECT_EQ (group.title, "Layer " + juce::String (layer + 1));
            ASSERT_EQ (group.entries.size(), 8u);
            // Layers count from 0 here: layer 2, the third, runs from 8 * 2 + 1 = 17 to 8 * 2 + 8
            // = 24.
            EXPECT_EQ (group.entries.front().controlId, 8 * layer + 1);
            EXPECT_EQ (group.entries.back().controlId, 8 * layer + 8);
        }

        juce::StringArray titles;

        // Titles are gathered across the rows, so the string below fixes their order but not where
        // one row ends and the next begins.
        for (const auto& row : sheet.rows)
            for (const auto& group : row.groups)
                titles.add (group.title);

        EXPECT_EQ (titles.joinIntoString ("|"), "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Knobs, lower bank|Knobs, upper bank|"
                                                "Main knob|Fader|Jog wheel and keys|Transport|Side buttons|Other buttons");
    }

    TEST (MapSheet, EachControlHasItsNameTheEditorsTextAndItsMessage)
    {
        struct Case { Protocol protocol; int id; const char* line; };
        // The bytes c2 b7 are the middle dot in UTF-8, and the space after them ends the hex
        // escape, which would otherwise take in the C's of "CC16". In the first case 4B is note 75
        // = 6 * 12 + 3, written D#(5): the octave shown is one less than the quotient.
        const Case cases[] {
            { Protocol::mackie, 3, "Channel 3, layer 1 \xc2\xb7 D#(5) \xc2\xb7 90 4B 7F" },
            { Protocol::mackie, 77, "Knob 1, lower bank \xc2\xb7 CC16 \xc2\xb7 B0 10 40" },
            { Protocol::mackie, ControlIds::fader, "Fader \xc2\xb7 PB.1 \xc2\xb7 E0 00 00" },
            { Protocol::mackie, 70, "Jog key left, second pair \xc2\xb7 D(7) \xc2\xb7 90 62 7F" },
            { Protocol::proTools, 1, "Channel 1, layer 1 \xc2\xb7 Edit \xc2\xb7 B0 0F 09, B0 2F 41" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (toKey (c.protocol) + " " + juce::String (c.id));
            FreshSession session;
            session.chooseProtocol (c.protocol);
            const auto sheet = mapsheet::sheetOf (session.model());
            const auto* entry = entryOf (sheet, c.id);
            ASSERT_NE (entry, nullptr);
            // The literal has to be wrapped as UTF-8, since juce::String takes a plain const char*
            // as ASCII and the dot lies outside it.
            EXPECT_EQ (entry->line(), juce::String (juce::CharPointer_UTF8 (c.line)));
        }

        // Every control of every protocol: the texts `mapora show` and `mapora diff` print.
        for (int p = 0; p < protocolCount; ++p)
        {
            // The cast below needs the values of Protocol to run from 0 to protocolCount - 1
            // without a gap.
            FreshSession session;
            session.chooseProtocol ((Protocol) p);
            const auto sheet = mapsheet::sheetOf (session.model());
            const auto records = mapdiff::sentRecords (session.model());

            for (int id = 1; id <= controlCount; ++id)
            {
                const auto* entry = entryOf (sheet, id);
                ASSERT_NE (entry, nullptr);
                // The sheet holds the text without outer blanks, so the editor's is trimmed before
                // the two are compared.
                EXPECT_EQ (entry->text, mapdiff::editorText (session.model(), id).trim()) << id;
                EXPECT_EQ (entry->message, mapdiff::messageText (records[(size_t) id - 1])) << id;
            }
        }
    }

    TEST (MapSheet, TheHeadingNamesTheFileOrTheProtocolAndTheMapIsTheOneInMemory)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);

        auto sheet = mapsheet::sheetOf (session.model());
        EXPECT_EQ (sheet.title, "User Define (MCP)");
        EXPECT_EQ (sheet.subtitle, juce::String (juce::CharPointer_UTF8 (
                       "Protocol: User Define (MCP) (usrdef-mcp) \xc2\xb7 DAW reference: midi-values")));

        // An unsaved edit is on the sheet: channel 10 for the first channel button.
        ASSERT_TRUE (session.choose (ValueListId::channel, 1, 9).wasOk());
        session.model().setDawReference (DawMode::reaper);
        sheet = mapsheet::sheetOf (session.model(), "daw.mapora");
        EXPECT_EQ (sheet.title, "daw.mapora");
        EXPECT_TRUE (sheet.subtitle.endsWith ("DAW reference: reaper"));
        // The status byte 99 is 0x90 + 9: entries of the channel list count from 0, so entry 9
        // chosen above is channel 10. The note, 32, is untouched by that choice.
        EXPECT_EQ (entryOf (sheet, 1)->message, "99 32 7F");
    }
}
