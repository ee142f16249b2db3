// `mapora paste` and `mapora fill`: the editor's edits of many controls, reached from scripts.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/MaporaProcess.h"
#include "support/TempFolder.h"

namespace
{
    // Checks `mapora paste` and `mapora fill` by making the same edit with the binary and with an
    // in-process editor session, then comparing report text and saved bytes. saveMap makes the
    // source map, editInProcess saves the reference result, and bytesOf reads files for
    // comparison. A refused edit must leave the source unchanged and create no output file; its
    // status is 1 when the map does not allow it, 2 when arguments are wrong or a series would
    // pass 127. Reports contain an en dash, so expected texts are decoded as UTF-8, because
    // juce::String's plain char constructor expects ASCII.
    juce::String utf8 (const char* text)   { return juce::String (juce::CharPointer_UTF8 (text)); }

    // The paste and fill comparisons run the binary in a second folder, because editInProcess
    // needs the source map in this one unchanged.
    class ManyControlsCommands : public ::testing::Test
    {
    protected:
        TempFolder folder;

        // A factory map of the protocol as the editor saves it; under usrdef-mcp control 11
        // (Channel 3, layer 2) sends CC 42 on channel 10, so that a paste or a series changes
        // something on every control it reaches.
        void saveMap (Protocol p, const juce::String& name)
        {
            FreshSession editor;
            editor.chooseProtocol (p);

            if (p == Protocol::usrdefMcp)
            {
                // choose counts positions from 0: 1 is CC, 9 is channel 10, and 42 is number 42.
                ASSERT_TRUE (editor.choose (ValueListId::type, 11, 1).wasOk());
                ASSERT_TRUE (editor.choose (ValueListId::channel, 11, 9).wasOk());
                ASSERT_TRUE (editor.choose (ValueListId::number, 11, 42).wasOk());
            }

            ASSERT_TRUE (editor.model().saveMapping (folder.file (name)).wasOk());
        }

        // Gives raw bytes and not a parsed map, so a difference in the file's layout counts as
        // much as one in a value.
        juce::MemoryBlock bytesOf (const juce::String& name) const
        {
            juce::MemoryBlock bytes;
            folder.file (name).loadFileAsData (bytes);
            return bytes;
        }

        // The map in `name` edited in-process by `edit`, saved as the editor saves it; its report.
        template <typename Edit>
        EditReport editInProcess (const juce::String& name, const juce::String& savedAs, Edit&& edit)
        {
            // The result goes to a second name, so the source can serve again in the next round.
            // The checks are EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that
            // returns a value.
            FreshSession editor;
            EXPECT_TRUE (editor.loadFile (folder.file (name)).wasOk());
            const auto report = edit (editor);
            EXPECT_TRUE (report.result.wasOk()) << report.text;
            EXPECT_TRUE (editor.model().saveMapping (folder.file (savedAs)).wasOk());
            return report;
        }

        static EditReport pasteInProcess (EditorSession& editor, int from, const std::vector<int>& targets)
        {
            // The copy has to come first: pasteInto is given targets, a title and a name but no
            // values, so it relies on what the session copied.
            EXPECT_TRUE (editor.copyControl (from).result.wasOk());
            return editor.pasteInto (targets, controlsTitle (targets), "Paste");
        }
    };

    TEST_F (ManyControlsCommands, PasteWritesWhatTheEditorsPasteWrites)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");
        saveMap (Protocol::usrdefHui, "hui.mapora");

        // targets spells out by hand what list means, so the command's reading of ranges is tested
        // as well. A null report skips just the literal check; the output is still compared with
        // the in-process text.
        struct Case { const char* file; int from; const char* list; std::vector<int> targets; const char* report; };
        // Ids 1 to 40 go through eight channels in each of five layers: 11 is 8 + 3, channel 3 of
        // layer 2, and 40 is 4 * 8 + 8, channel 8 of layer 5. The second row has control 11 among
        // its own targets. The literals are split after \x93 because a hex escape takes in the hex
        // digits that follow it, so the 8 would become part of the escape.
        const Case cases[] {
            { "mcp.mapora", 11, "1-8", { 1, 2, 3, 4, 5, 6, 7, 8 }, "Pasted CC 42, channel 10 to Channel 1\xe2\x80\x93" "8, layer 1" },
            { "mcp.mapora", 11, "9-16", { 9, 10, 11, 12, 13, 14, 15, 16 }, "Pasted CC 42, channel 10 to Channel 1\xe2\x80\x93" "8, layer 2" },
            { "mcp.mapora", 11, "45,87,77-78,64", { 45, 87, 77, 78, 64 }, nullptr },   // a button, the fader, knobs, a push
            { "mcp.mapora", 11, "40", { 40 }, "Pasted CC 42, channel 10 to Channel 8, layer 5" },
            { "hui.mapora", 3, "20-22,1", { 20, 21, 22, 1 }, nullptr },
        };

        for (const auto& c : cases)
        {
            for (const bool toOutput : { false, true })
            {
                // A new folder per round, because without --output the command rewrites its input,
                // and the next round needs the source as it was saved.
                TempFolder edits;
                const auto source = folder.file (c.file);
                const auto original = bytesOf (c.file);
                const auto copy = edits.file (c.file);
                ASSERT_TRUE (source.copyFileTo (copy));

                juce::StringArray arguments { "paste", c.file, "--from", juce::String (c.from), "--to", c.list };
                if (toOutput)
                    arguments.addArray ({ "--output", "out.mapora" });

                const auto run = mapora (arguments, edits.get());
                ASSERT_EQ (run.status, 0) << c.list << ": " << run.err;

                // Reads the source in the fixture's folder, which the command did not work on;
                // expected.mapora is replaced in each round.
                const auto expected = editInProcess (c.file, "expected.mapora",
                                                     [&] (EditorSession& e) { return pasteInProcess (e, c.from, c.targets); });
                EXPECT_EQ (run.out, expected.text + "\n") << c.list;

                if (c.report != nullptr)
                {
                    EXPECT_EQ (expected.text, utf8 (c.report));
                }

                juce::MemoryBlock written;
                // Without --output the edited map is the input file itself.
                edits.file (toOutput ? "out.mapora" : c.file).loadFileAsData (written);
                EXPECT_EQ (written, bytesOf ("expected.mapora")) << c.list;
                // Rules out a paste that changes nothing in either place, which the equality above
                // would accept.
                EXPECT_NE (written, original) << c.list;

                if (toOutput)
                {
                    juce::MemoryBlock untouched;
                    copy.loadFileAsData (untouched);
                    EXPECT_EQ (untouched, original) << c.list;
                }
            }
        }
    }

    TEST_F (ManyControlsCommands, FillWritesWhatTheEditorsSeriesWrites)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");

        // An empty step leaves out --step while the reference edit uses 1, so those rows also fix
        // the command's default.
        struct Case { const char* list; std::vector<int> controls; int start; std::optional<int> step; const char* report; };
        // The last number is start + (count - 1) * step: six controls from 36 end on 41, and nine
        // from 103 in steps of 3 end on 127. One control at 127 fits even with step 5, because no
        // second number is needed. Type and channel come from the first control: 11 gives CC on
        // channel 10, while 9 gives Note on channel 1.
        const Case cases[] {
            { "11-16", { 11, 12, 13, 14, 15, 16 }, 36, {}, "Filled Channel 3\xe2\x80\x93" "8, layer 2: CC 36\xe2\x80\x93" "41, channel 10" },
            { "9-16", { 9, 10, 11, 12, 13, 14, 15, 16 }, 120, {}, "Filled Channel 1\xe2\x80\x93" "8, layer 2: Note 120\xe2\x80\x93" "127, channel 1" },
            { "11,45-46,48-53", { 11, 45, 46, 48, 49, 50, 51, 52, 53 }, 103, 3, "Filled Channel 3, layer 2 to Record: CC 103\xe2\x80\x93" "127 in steps of 3, channel 10" },
            { "11", { 11 }, 127, 5, "Filled Channel 3, layer 2: CC 127, channel 10" },
            // LIST's order, not id order: the first control named gives type and channel.
            { "16,11,1-2", { 16, 11, 1, 2 }, 0, 2, nullptr },
        };

        for (const auto& c : cases)
        {
            // fill rewrites its input here, so it gets a copy, and the original remains the
            // starting point for the reference edit.
            TempFolder edits;
            ASSERT_TRUE (folder.file ("mcp.mapora").copyFileTo (edits.file ("mcp.mapora")));

            juce::StringArray arguments { "fill", "mcp.mapora", "--controls", c.list, "--number", juce::String (c.start) };
            if (c.step)
                arguments.addArray ({ "--step", juce::String (*c.step) });

            const auto run = mapora (arguments, edits.get());
            ASSERT_EQ (run.status, 0) << c.list << ": " << run.err;

            const auto expected = editInProcess ("mcp.mapora", "expected.mapora", [&] (EditorSession& e)
                                                 { return e.fillSeries (c.controls, c.start, c.step.value_or (1)); });
            EXPECT_EQ (run.out, expected.text + "\n") << c.list;

            if (c.report != nullptr)
            {
                EXPECT_EQ (expected.text, utf8 (c.report));
            }

            juce::MemoryBlock written;
            edits.file ("mcp.mapora").loadFileAsData (written);
            EXPECT_EQ (written, bytesOf ("expected.mapora")) << c.list;
        }
    }

    // The list parser, through the binary: each good list is exactly the controls in its order
    // (a series numbers them as given), each bad one a usage error.
    TEST_F (ManyControlsCommands, ControlListsAreIdsAndRangesInTheOrderGiven)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");

        struct Good { const char* list; std::vector<int> controls; };
        // Leading zeros do not make a number octal: 060 is control 60. A range may start and end
        // on the same id, and 87 is the highest id.
        const Good good[] {
            { "5", { 5 } },
            { "87", { 87 } },
            { "3-3", { 3 } },
            { "1-4,40", { 1, 2, 3, 4, 40 } },
            { "9,2-3,1", { 9, 2, 3, 1 } },
            { "060,7", { 60, 7 } },
            { "84-87", { 84, 85, 86, 87 } },
        };

        for (const auto& g : good)
        {
            // --output keeps the source unchanged from round to round, while out.mapora is
            // replaced.
            const auto run = mapora ({ "fill", "mcp.mapora", "--controls", g.list, "--number", "0", "--output", "out.mapora" },
                                     folder.get());
            ASSERT_EQ (run.status, 0) << g.list << ": " << run.err;
            // Numbers count up from 0 in list order, so "9,2-3,1" gives 0 to control 9, 1 to
            // control 2, 2 to control 3 and 3 to control 1. A parser that sorted or dropped ids
            // would produce other bytes.
            editInProcess ("mcp.mapora", "expected.mapora", [&] (EditorSession& e) { return e.fillSeries (g.controls, 0, 1); });
            EXPECT_EQ (bytesOf ("out.mapora"), bytesOf ("expected.mapora")) << g.list;
        }

        // The entries cover ids outside 1 to 87, a falling range, empty parts, blanks, signs,
        // wrong separators, and a number too large for 32 bits.
        const char* const bad[] { "", "0", "88", "1-88", "0-3", "8-1", "1,,2", ",1", "1,", " 1", "1 ,2", "1, 2",
                                  "1-", "-3", "-", "1--3", "1-3-5", "a", "1a", "+1", "1.0", "1;2", "1 2", "99999999999" };

        for (const auto* list : bad)
        {
            // The same text goes to both commands, since --controls and --to have to refuse the
            // same lists.
            for (const auto& arguments : { juce::StringArray { "fill", "mcp.mapora", "--controls", list, "--number", "0" },
                                           juce::StringArray { "paste", "mcp.mapora", "--from", "11", "--to", list } })
            {
                const auto run = mapora (arguments, folder.get());
                EXPECT_EQ (run.status, 2) << arguments.joinIntoString (" ");
                // Status 2 alone could come from another argument; the example in the message
                // shows that the list was refused.
                EXPECT_TRUE (run.err.contains ("such as 1-8,45,47"))
                    << "'" << list << "': " << run.err << " (standard output: " << run.out << ")";
            }
        }
    }

    // A refused edit writes nothing: the file stays byte for byte as it was, and no output file
    // is made.
    TEST_F (ManyControlsCommands, RefusalsFailAndWriteNothing)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");
        saveMap (Protocol::usrdefHui, "hui.mapora");
        saveMap (Protocol::mackie, "mackie.mapora");
        saveMap (Protocol::proTools, "pt.mapora");

        // arguments leave out the file, which the loop inserts; text is the whole message expected
        // on standard error.
        struct Case { const char* file; juce::StringArray arguments; const char* text; };
        // A paste is all or nothing. In the second row controls 2 and 3 come before knob 78, whose
        // refusal of 0x09 must still leave the whole file unchanged; in the third, knob 77 comes
        // before the button that refuses. The last row is a map that can be edited, but not with a
        // number series.
        const Case cases[] {
            { "mackie.mapora", { "paste", "--from", "1", "--to", "2" }, "Paste: the Mackie map is read-only" },
            { "hui.mapora", { "paste", "--from", "1", "--to", "2,3,78" }, "Paste: a knob takes no Value1 0x09" },
            { "hui.mapora", { "paste", "--from", "78", "--to", "77,1" }, "Paste: a button takes no Value1 0x40" },
            { "pt.mapora", { "fill", "--controls", "1-8", "--number", "1" }, "Fill series: the Pro Tools map is read-only" },
            // The map's refusal comes first, even for a series that would pass 127.
            { "pt.mapora", { "fill", "--controls", "1-8", "--number", "121" }, "Fill series: the Pro Tools map is read-only" },
            { "hui.mapora", { "fill", "--controls", "1-8", "--number", "1" }, "Fill series: only the User Define (MCP) map takes number series" },
        };

        for (const auto& c : cases)
        {
            const auto before = bytesOf (c.file);

            // Without --output a half-made edit would show in the input, and with it as a leftover
            // output file, so both forms are run.
            for (const bool toOutput : { false, true })
            {
                auto arguments = c.arguments;
                // Index 1 puts the file straight after the subcommand.
                arguments.insert (1, c.file);
                if (toOutput)
                    arguments.addArray ({ "--output", "out.mapora" });

                const auto run = mapora (arguments, folder.get());
                // Status 1 means that the arguments were well formed and the map did not allow the
                // edit.
                EXPECT_EQ (run.status, 1) << arguments.joinIntoString (" ");
                EXPECT_EQ (run.err, c.text) << arguments.joinIntoString (" ");
                EXPECT_EQ (run.out, "");
                EXPECT_EQ (bytesOf (c.file), before) << arguments.joinIntoString (" ");
                EXPECT_FALSE (folder.file ("out.mapora").exists()) << arguments.joinIntoString (" ");
            }
        }

        // A map that cannot be loaded fails as it does for `edit`.
        for (const auto& arguments : { juce::StringArray { "paste", "missing.mapora", "--from", "1", "--to", "2", "--output", "out.mapora" },
                                       juce::StringArray { "fill", "missing.mapora", "--controls", "1-2", "--number", "1", "--output", "out.mapora" } })
        {
            const auto run = mapora (arguments, folder.get());
            EXPECT_EQ (run.status, 1) << arguments[0];
            // The expected text comes from `edit` on the same missing name, so the commands have
            // to report a load failure in the same words.
            EXPECT_EQ (run.err, mapora ({ "edit", "missing.mapora", "--control", "1", "--number", "1" }, folder.get()).err);
            EXPECT_FALSE (folder.file ("out.mapora").exists());
        }
    }

    // The series is judged as a whole: if its last number is above 127 no control changes, even
    // though the earlier numbers would fit.
    TEST_F (ManyControlsCommands, ASeriesMayReach127ButNotPassIt)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");
        const auto before = bytesOf ("mcp.mapora");

        // Control 11 sends CC 42 on channel 10: eight controls from 120 end on 127 exactly.
        auto run = mapora ({ "fill", "mcp.mapora", "--controls", "11-18", "--number", "121", "--output", "out.mapora" }, folder.get());
        // The eighth control would get 121 + 7 = 128. This counts as a bad argument, so the status
        // is 2 and not the 1 of a read-only map.
        EXPECT_EQ (run.status, 2);
        EXPECT_EQ (run.err, utf8 ("Fill series: CC 121\xe2\x80\x93" "128 would pass 127"));
        EXPECT_EQ (bytesOf ("mcp.mapora"), before);
        EXPECT_FALSE (folder.file ("out.mapora").exists());

        // Here the step goes too far with just two controls: 7 + 121 = 128. No --output is given,
        // so the input itself must stay as it was.
        run = mapora ({ "fill", "mcp.mapora", "--controls", "11,87", "--number", "7", "--step", "121" }, folder.get());
        EXPECT_EQ (run.status, 2);
        EXPECT_EQ (run.err, utf8 ("Fill series: CC 7\xe2\x80\x93" "128 would pass 127"));
        EXPECT_EQ (bytesOf ("mcp.mapora"), before);

        // 120 + 7 = 127 is allowed. This run rewrites mcp.mapora, so it has to come after the
        // comparisons with `before`. The report names both ends because the series crosses layers:
        // 18 is 2 * 8 + 2, channel 2 of layer 3.
        run = mapora ({ "fill", "mcp.mapora", "--controls", "11-18", "--number", "120" }, folder.get());
        ASSERT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (run.out, utf8 ("Filled Channel 3, layer 2 to Channel 2, layer 3: CC 120\xe2\x80\x93" "127, channel 10\n"));

        FreshSession written;
        ASSERT_TRUE (written.loadFile (folder.file ("mcp.mapora")).wasOk());
        // The row is the control's id less 1, and column 2 holds the message number.
        EXPECT_EQ (written.model().getTables().userMcpTable[17][2], 127);   // control 18
    }

    TEST_F (ManyControlsCommands, UsageErrors)
    {
        saveMap (Protocol::usrdefMcp, "mcp.mapora");
        const auto before = bytesOf ("mcp.mapora");

        // --from takes a single id, not a range. The file and the required options must be
        // present, none may be given twice, and an option needs a value. A start of 128 or a step
        // of 0 is refused whatever the list. An option of the other command is refused too, such
        // as --from with fill.
        const juce::StringArray cases[] {
            { "paste", "mcp.mapora", "--from", "0", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "88", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "-1", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "1-2", "--to", "1" },
            { "paste", "mcp.mapora", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "11" },
            { "paste", "--from", "11", "--to", "1" },
            { "paste", "mcp.mapora", "mcp.mapora", "--from", "11", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "11", "--to", "1", "--to", "2" },
            { "paste", "mcp.mapora", "--from", "11", "--from", "11", "--to", "1" },
            { "paste", "mcp.mapora", "--from", "11", "--to", "1", "--output", "a.mapora", "--output", "b.mapora" },
            { "paste", "mcp.mapora", "--from", "11", "--to", "1", "--protocol", "usrdef-mcp" },
            { "paste", "mcp.mapora", "--from", "11", "--to" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "128" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "-1" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "x" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--step", "0" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--step", "-2" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--step", "" },
            { "fill", "mcp.mapora", "--controls", "1-8" },
            { "fill", "mcp.mapora", "--number", "1" },
            { "fill", "--controls", "1-8", "--number", "1" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--number", "1" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--controls", "1-8", "--number", "1" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--step", "1", "--step", "2" },
            { "fill", "mcp.mapora", "--controls", "1-8", "--number", "1", "--from", "1" },
        };

        for (const auto& arguments : cases)
        {
            const auto run = mapora (arguments, folder.get());
            EXPECT_EQ (run.status, 2) << arguments.joinIntoString (" ");
            // The wording is left open here: standard error has to say something, and standard
            // output nothing.
            EXPECT_FALSE (run.err.isEmpty()) << arguments.joinIntoString (" ");
            EXPECT_EQ (run.out, "") << arguments.joinIntoString (" ");
            EXPECT_EQ (bytesOf ("mcp.mapora"), before) << arguments.joinIntoString (" ");
        }

        // Catches a file left behind by a refused call, such as a.mapora or b.mapora from the row
        // with two --output options.
        EXPECT_EQ (folder.contents(), juce::StringArray { "mcp.mapora" });
    }

    TEST_F (ManyControlsCommands, HelpDescribesBothCommands)
    {
        const auto top = mapora ({ "--help" }, folder.get());
        const auto listed = linesOf (top.out);
        // Whole lines are compared, indent included, so a change to a command's options has to
        // reach the general help and this test together.
        EXPECT_TRUE (listed.contains ("  mapora paste FILE.mapora --from ID --to LIST [--output OUT]"));
        EXPECT_TRUE (listed.contains ("  mapora fill FILE.mapora --controls LIST --number START [--step S] [--output OUT]"));

        for (const char* command : { "paste", "fill" })
        {
            const auto run = mapora ({ command, "--help" }, folder.get());
            EXPECT_EQ (run.status, 0);
            EXPECT_TRUE (run.out.startsWith ("usage: mapora " + juce::String (command) + " FILE.mapora")) << run.out;
            // The same sample list appears in the error for a bad list, so the help and that
            // message should be changed together.
            EXPECT_TRUE (run.out.contains ("1-8,45,47")) << run.out;
        }
    }
}
