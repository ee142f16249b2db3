// `mapora lists` and `mapora edit`: the editor's lists and choices, reached from scripts.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "support/MaporaProcess.h"
#include "support/TempFolder.h"

namespace
{
    // Checks `mapora lists`, `mapora edit` and `mapora stream` against editor sessions run inside
    // the test process. A test saves a factory map into the fixture's folder, runs the binary on
    // it, then gets the expected result from literals or from FreshSession: list text through
    // expectedLists, MIDI bytes through the mapping stream, or properties of a map loaded back.
    // Exit status 1 stands for a map whose protocol forbids edits and 2 for bad arguments. An edit
    // without --output rewrites its input, so the order of runs within a test matters.
    class ListCommands : public ::testing::Test
    {
    protected:
        TempFolder folder;

        // A factory map of the protocol, saved as the editor saves it.
        void saveFactoryMap (Protocol p, const juce::String& name)
        {
            // The editor lives just for this call, and the tests work from the saved file.
            FreshSession editor;
            editor.chooseProtocol (p);
            ASSERT_TRUE (editor.model().saveMapping (folder.file (name)).wasOk());
        }

        // What `lists` prints, built from the core lists the editor shows.
        static juce::StringArray expectedLists (EditorSession& session, int control)
        {
            juce::StringArray lines;

            // Order is part of the format: the lists follow allValueLists, and a list's items come
            // straight after its header.
            for (auto id : allValueLists)
            {
                const auto list = session.list (id, control);
                // A negative position means that nothing is selected. Otherwise shownNumber turns
                // the position into the number the user sees: in a Mackie map the first message
                // type is printed as 1, not 0.
                const auto selected = list.selected < 0 ? juce::String ("none") : juce::String (list.shownNumber (list.selected));
                // The label depends on the protocol: the type list is "Message Type" in a Mackie
                // map and "Value1" in a HUI map.
                lines.add (valueListLabel (id, session.model().getProtocol()) + "\t" + (list.enabled ? "enabled" : "disabled")
                           + "\t" + selected + "\t" + juce::String (list.items.size()));

                // The leading tab tells an item from a header, so a script can find where the next
                // list begins.
                for (const auto& item : list.items)
                    lines.add ("\t" + item);
            }

            return lines;
        }
    };

    // The output is checked twice: as a whole against expectedLists, and by its headers against
    // literals. The literals would catch a mistake that the command and the session code have in
    // common.
    TEST_F (ListCommands, ListsOfOneControlOfEachClass)
    {
        saveFactoryMap (Protocol::usrdefHui, "hui.mapora");

        // jogMode goes both to --jog-mode and to the comparison session, so that the two read the
        // lists in the same mode.
        struct Row { int control, jogMode; const char* typeHeader; const char* numberHeader; };
        // The HUI lists show their items' numbers from 0 (" 9) 0x09"), so the selected number is the position.
        const Row rows[] { { 1, 0, "Value1\tenabled\t9\t30", "Function\tenabled\t57\t115" },
                           { 79, 0, "Value1\tenabled\t0\t1", "Function\tenabled\t2\t8" },
                           { 85, 0, "Value1\tenabled\t0\t1", "Function\tenabled\t0\t1" },
                           { 68, 1, "Value1\tenabled\t13\t30", "Function\tenabled\t77\t115" },
                           { 87, 0, "Value1\tenabled\t0\t2", "Function\tenabled\t0\t18" } };

        for (const auto& r : rows)
        {
            const auto run = mapora ({ "lists", "hui.mapora", "--control", juce::String (r.control),
                                       "--jog-mode", juce::String (r.jogMode) }, folder.get());
            ASSERT_EQ (run.status, 0) << run.err;

            FreshSession session (r.jogMode);
            ASSERT_TRUE (session.loadFile (folder.file ("hui.mapora")).wasOk());
            // Compared whole: the fader's last function name is empty, so its line ends in a blank.
            EXPECT_EQ (run.out, expectedLists (session, r.control).joinIntoString ("\n") + "\n") << r.control;
            const auto lines = linesOf (run.out);
            EXPECT_EQ (lines[0], r.typeHeader) << r.control;
            EXPECT_TRUE (lines.contains (r.numberHeader)) << r.control;
        }
    }

    // A map of a fixed protocol can still be listed: the command succeeds, and the headers say
    // "disabled".
    TEST_F (ListCommands, ListsUnderAFixedProtocolAreDisabled)
    {
        saveFactoryMap (Protocol::mackie, "mackie.mapora");
        const auto run = mapora ({ "lists", "mackie.mapora", "--control", "1" }, folder.get());
        ASSERT_EQ (run.status, 0) << run.err;
        const auto lines = linesOf (run.out);
        // The numbers the editor's lists show: "1) Note", channel "1", and "50)" for number 50.
        EXPECT_EQ (lines[0], "Message Type\tdisabled\t1\t3");
        EXPECT_EQ (lines[1], "\t1) Note");
        EXPECT_EQ (lines[4], "Channel\tdisabled\t1\t16");
        EXPECT_EQ (lines[21], "Message Number\tdisabled\t50\t128");
        EXPECT_EQ (lines[22 + 50], "\t50)  D(3)  Flip");
    }

    // The edited file streams exactly what the editor sends after the same choices.
    TEST_F (ListCommands, EditThenStreamIsWhatTheEditorSends)
    {
        saveFactoryMap (Protocol::usrdefMcp, "mcp.mapora");
        saveFactoryMap (Protocol::usrdefHui, "hui.mapora");

        // The edits build on each other. The first two have no --output and rewrite mcp.mapora;
        // the third reads that file and adds its own change in jog.mapora, which therefore holds
        // all three.
        const juce::StringArray edits[] {
            { "edit", "mcp.mapora", "--control", "5", "--type", "cc" },
            { "edit", "mcp.mapora", "--control", "5", "--channel", "4" },
            { "edit", "mcp.mapora", "--control", "85", "--number", "9", "--output", "jog.mapora" },
            { "edit", "hui.mapora", "--control", "1", "--number", "2", "--output", "hui2.mapora" },
        };

        for (const auto& e : edits)
        {
            const auto run = mapora (e, folder.get());
            ASSERT_EQ (run.status, 0) << e.joinIntoString (" ") << ": " << run.err;
        }

        // No file is involved in these sessions, so the comparison covers the command's whole
        // path: reading the arguments, saving, and loading again for `stream`.
        FreshSession mcp, hui;
        mcp.chooseProtocol (Protocol::usrdefMcp);
        hui.chooseProtocol (Protocol::usrdefHui);
        ASSERT_TRUE (mcp.choose (ValueListId::type, 5, 1).wasOk());
        // Position 3 is channel 4, because the command line counts channels from 1 and choose from
        // 0. Message numbers start at 0 in both, so 9 stays 9.
        ASSERT_TRUE (mcp.choose (ValueListId::channel, 5, 3).wasOk());
        ASSERT_TRUE (mcp.choose (ValueListId::number, 85, 9).wasOk());
        ASSERT_TRUE (hui.choose (ValueListId::number, 1, 2).wasOk());

        // Puts the messages of the steps into one list, with a line of spaced upper-case hex for
        // each message, as `stream` prints them. Their order is part of the comparison.
        auto streamOf = [] (EditorSession& s)
        {
            juce::StringArray lines;
            const auto stream = mappingstream::buildMappingStream (s.model().getCurrentMap(), s.model().getTables(),
                                                                   zelvixProductId);
            for (const auto& step : stream.steps)
                for (const auto& m : step.messages)
                    lines.add (juce::String::toHexString (m.getRawData(), m.getRawDataSize()).toUpperCase());
            return lines;
        };

        const auto jogStream = linesOf (mapora ({ "stream", "jog.mapora" }, folder.get()).out);
        EXPECT_EQ (jogStream, streamOf (mcp));
        // The status byte travels as two half-bytes, since a MIDI data byte holds just seven bits:
        // B3 becomes 0B and 03 after the 9F.
        EXPECT_TRUE (jogStream.contains ("9F 0B 03"));   // control 5's status B3: controller, channel 4
        EXPECT_EQ (linesOf (mapora ({ "stream", "hui2.mapora" }, folder.get()).out), streamOf (hui));
    }

    TEST_F (ListCommands, EditRefusesFixedProtocolsAndBadArguments)
    {
        saveFactoryMap (Protocol::proTools, "pt.mapora");
        saveFactoryMap (Protocol::usrdefHui, "hui.mapora");
        // Read before the command runs, to show afterwards that the refused edit left the text
        // alone.
        const auto before = folder.file ("pt.mapora").loadFileAsString();

        auto run = mapora ({ "edit", "pt.mapora", "--control", "1", "--number", "3" }, folder.get());
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "The map's protocol is pro-tools, whose lists cannot be edited: "
                            "only usrdef-mcp and usrdef-hui maps can be changed");
        EXPECT_EQ (folder.file ("pt.mapora").loadFileAsString(), before);

        // Controls run from 1 to 87, so 0 and 88 lie just outside. An edit makes exactly one
        // choice: no list option is refused, and so are --type and --number together. HUI
        // positions start at 0, so a knob's 8 functions end at 7 and the 30 values of control 1 at
        // 29.
        const juce::StringArray usageErrors[] {
            { "edit", "hui.mapora", "--control", "88", "--number", "1" },
            { "edit", "hui.mapora", "--control", "0", "--number", "1" },
            { "edit", "hui.mapora", "--control", "77", "--number", "8" },     // a knob offers 8 functions
            { "edit", "hui.mapora", "--control", "1", "--type", "30" },       // " 0) 0x00" to "29) 0x1D"
            { "edit", "hui.mapora", "--control", "1", "--number", "Trim" },   // two functions of that name
            { "edit", "hui.mapora", "--control", "1", "--number", "-1" },
            { "edit", "hui.mapora", "--control", "1" },
            { "edit", "hui.mapora", "--control", "1", "--type", "1", "--number", "1" },
            { "lists", "hui.mapora", "--control", "1", "--jog-mode", "5" },
            { "lists", "hui.mapora" },
        };

        for (const auto& u : usageErrors)
            EXPECT_EQ (mapora (u, folder.get()).status, 2) << u.joinIntoString (" ");
    }

    // The lists are given as the editor shows them: by the number in front of an item, counted
    // from 1 where the editor counts from 1, or by the item's name; refusals name the list by its label.
    TEST_F (ListCommands, EditTakesTheNumbersAndNamesTheEditorShows)
    {
        saveFactoryMap (Protocol::usrdefMcp, "mcp.mapora");

        // type and channel are the texts stored in the saved map, which can differ from the item's
        // name: PitchBend is stored as "pitch".
        struct Case { const char* option; const char* item; const char* type; const char* channel; };
        // Control 1 starts as a note on channel 1, so the rows for channel 1 and for note choose
        // what is already set, and that has to succeed too.
        const Case accepted[] { { "--channel", "10", "note", "10" },
                                { "--channel", "1", "note", "1" },
                                { "--type", "note", "note", "1" },
                                { "--type", "PitchBend", "pitch", "1" },
                                { "--type", "2", "cc", "1" } };

        for (const auto& c : accepted)
        {
            // --output keeps mcp.mapora at its factory state. Without it a row would start from
            // the previous row's edit, and the later check on the factory stream would read an
            // edited map.
            const auto run = mapora ({ "edit", "mcp.mapora", "--control", "1", c.option, c.item, "--output", "out.mapora" },
                                     folder.get());
            ASSERT_EQ (run.status, 0) << c.option << " " << c.item << ": " << run.err;

            FreshSession session;
            ASSERT_TRUE (session.loadFile (folder.file ("out.mapora")).wasOk());
            // Both properties are read in each round, so a type edit that disturbed the channel,
            // or the reverse, would show.
            const auto control = getControl (session.model().getCurrentMap(), 1);
            EXPECT_EQ (control[MappingIds::type].toString(), c.type) << c.option << " " << c.item;
            EXPECT_EQ (control[MappingIds::chan].toString(), c.channel) << c.option << " " << c.item;
        }

        // Channel 10 on the wire: control 1's status byte becomes 0x99, a note on channel 10, carried
        // as the byte message 9F 09 09; the factory map sends no such byte.
        ASSERT_EQ (mapora ({ "edit", "mcp.mapora", "--control", "1", "--channel", "10", "--output", "ten.mapora" },
                           folder.get()).status, 0);
        EXPECT_TRUE (linesOf (mapora ({ "stream", "ten.mapora" }, folder.get()).out).contains ("9F 09 09"));
        // Shows that the message comes from the edit and not from some other control that sends it
        // anyway.
        EXPECT_FALSE (linesOf (mapora ({ "stream", "mcp.mapora" }, folder.get()).out).contains ("9F 09 09"));

        struct Refusal { const char* option; const char* item; const char* text; };
        // The numbers lie just outside the ranges: 0 and 4 for three types, 0 and 17 for sixteen
        // channels. An item that is not a number adds the clause about names.
        const Refusal refused[] { { "--type", "0", "Message Type of control 1 has positions 1 to 3" },
                                  { "--type", "4", "Message Type of control 1 has positions 1 to 3" },
                                  { "--channel", "0", "Channel of control 1 has positions 1 to 16" },
                                  { "--channel", "17", "Channel of control 1 has positions 1 to 16" },
                                  { "--type", "sysex", "Message Type of control 1 has positions 1 to 3, "
                                                       "and no single item named 'sysex'" } };

        for (const auto& r : refused)
        {
            const auto run = mapora ({ "edit", "mcp.mapora", "--control", "1", r.option, r.item }, folder.get());
            EXPECT_EQ (run.status, 2) << r.option << " " << r.item;
            EXPECT_EQ (run.err, r.text) << r.option << " " << r.item;
            EXPECT_FALSE (run.err.contains ("Box"));
        }
    }
}
