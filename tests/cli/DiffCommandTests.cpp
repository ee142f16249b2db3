// `mapora diff`: two maps compared by what they program the device with, as a user runs it.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "link/MappingStream.h"
#include "support/MaporaProcess.h"
#include "support/TempFolder.h"

namespace
{
    // Runs `mapora diff` on maps saved by in-process editor sessions and checks exit status,
    // standard output and standard error. SetUp writes the maps into the fixture's folder before a
    // test body runs, and the tests pass bare file names along with that folder. Status 0 goes
    // with equal programming and no output, 1 with differences on standard output, 2 with a usage
    // or loading error on standard error. controlsSentDifferently loads two saved maps itself and
    // compares their control records, which gives the number of lines the command has to print.
    class DiffCommand : public ::testing::Test
    {
    protected:
        TempFolder folder;

        // GoogleTest calls this on a new fixture object for each test, so no test sees another's
        // files. A fatal failure here or inside save keeps the test body from running.
        void SetUp() override
        {
            save (factory (Protocol::mackie), "mackie.mapora");
            save (factory (Protocol::logic), "logic.mapora");
            save (factory (Protocol::proTools), "pro-tools.mapora");
            save (factory (Protocol::usrdefMcp), "mcp.mapora");

            // The factory map with a DAW reference of its own: the editor's texts change, the
            // stream does not.
            auto steinberg = factory (Protocol::mackie);
            steinberg->model().setDawReference (DawMode::steinberg);
            save (std::move (steinberg), "mackie-steinberg.mapora");

            // The user-defined MCP map with one choice made in the editor's lists: channel 3 of
            // layer 1 sends controller 5 instead of its factory note 75, D#(5).
            auto edited = factory (Protocol::usrdefMcp);
            // choose takes a position counted from 0: position 1 of the type list is CC, after
            // Note at 0.
            ASSERT_TRUE (edited->choose (ValueListId::type, 3, 1).wasOk());
            ASSERT_TRUE (edited->choose (ValueListId::number, 3, 5).wasOk());
            save (std::move (edited), "mcp-edited.mapora");

            // The Play key (control 51, factory note 94) set to note 93, the Stop key's note.
            auto play = factory (Protocol::usrdefMcp);
            // Note 94 is 5E in hex and 93 is 5D, the two bytes that PairsOfMaps expects on the
            // Play line.
            ASSERT_TRUE (play->choose (ValueListId::number, 51, 93).wasOk());
            save (std::move (play), "mcp-play-edited.mapora");

            folder.write ("broken.mapora", "<modes><mode");
        }

        static std::unique_ptr<FreshSession> factory (Protocol p)
        {
            auto session = std::make_unique<FreshSession>();
            session->chooseProtocol (p);
            return session;
        }

        void save (std::unique_ptr<FreshSession> session, const juce::String& name)
        {
            // save owns the session, which is destroyed once the map is on disk, so callers have
            // to finish their choices before moving it in.
            ASSERT_TRUE (session->model().saveMapping (folder.file (name)).wasOk()) << name;
        }

        // How many controls the two saved maps program differently, read from the streams the
        // editor would send after loading each.
        int controlsSentDifferently (const juce::String& a, const juce::String& b)
        {
            // The count comes from the files on disk, not from the sessions that made them. The
            // checks are EXPECT_TRUE because ASSERT_TRUE needs a function that returns void.
            FreshSession first, second;
            EXPECT_TRUE (first.loadFile (folder.file (a)).wasOk());
            EXPECT_TRUE (second.loadFile (folder.file (b)).wasOk());
            const auto records = [] (EditorSession& s)
            {
                return mappingstream::buildMappingStream (s.model().getCurrentMap(), s.model().getTables(),
                                                          mappingstream::productIdentifier).controlRecords();
            };
            const auto recordsA = records (first), recordsB = records (second);
            int count = 0;

            // Records are matched by position, and a record that differs in several places still
            // counts once.
            for (size_t i = 0; i < recordsA.size(); ++i)
                count += recordsA[i] != recordsB[i] ? 1 : 0;

            return count;
        }
    };

    TEST_F (DiffCommand, PairsOfMaps)
    {
        struct Case
        {
            juce::StringArray arguments;
            int status;
            std::vector<juce::String> firstLines;   // the output starts with these
        };

        // --factory stands for the factory map of the file's own protocol: mcp-edited.mapora is
        // held against the MCP map, where channel 3 still has note 75, 4B in hex. The file stays
        // on the left even when --factory comes first. Control 1 of the Pro Tools map sends two
        // messages, so its side lists both with a comma between.
        const Case cases[] {
            { { "mackie.mapora", "mackie.mapora" }, 0, {} },
            { { "mackie.mapora", "mackie-steinberg.mapora" }, 0, {} },
            { { "mackie-steinberg.mapora", "--factory" }, 0, {} },
            { { "mcp.mapora", "mcp-edited.mapora" }, 1,
              { "Channel 3, layer 1 (3): \"D#(5)\" 90 4B 7F | \"CC5\" B0 05 7F" } },
            { { "mcp-edited.mapora", "--factory" }, 1,
              { "Channel 3, layer 1 (3): \"CC5\" B0 05 7F | \"D#(5)\" 90 4B 7F" } },
            { { "--factory", "--", "mcp-edited.mapora" }, 1,
              { "Channel 3, layer 1 (3): \"CC5\" B0 05 7F | \"D#(5)\" 90 4B 7F" } },
            { { "mcp.mapora", "mcp-play-edited.mapora" }, 1,
              { "Play (51): \"A#(6)\" 90 5E 7F | \" A(6)\" 90 5D 7F" } },
            { { "mackie.mapora", "logic.mapora" }, 1,
              { "Protocols differ: mackie (Mackie) | logic (Logic Pro)" } },
            { { "mackie.mapora", "pro-tools.mapora" }, 1,
              { "Protocols differ: mackie (Mackie) | pro-tools (Pro Tools)",
                "Channel 1, layer 1 (1): \" D(3)\" 90 32 7F | \"Edit\" B0 0F 09, B0 2F 41" } },
        };

        for (const auto& c : cases)
        {
            auto arguments = c.arguments;
            arguments.insert (0, "diff");
            const auto run = mapora (arguments, folder.get());
            const auto what = arguments.joinIntoString (" ");
            EXPECT_EQ (run.status, c.status) << what << "\n" << run.err;
            EXPECT_EQ (run.err, "") << what;

            const auto lines = linesOf (run.out);
            ASSERT_GE (lines.size(), (int) c.firstLines.size()) << what;

            for (size_t i = 0; i < c.firstLines.size(); ++i)
                EXPECT_EQ (lines[(int) i], c.firstLines[i]) << what;

            // Rows with status 0 have no firstLines, so without this check unexpected output would
            // go unnoticed.
            if (c.status == 0)
            {
                EXPECT_EQ (run.out, "") << what;
            }
        }
    }

    TEST_F (DiffCommand, OneLinePerControlSentDifferentlyInControlOrder)
    {
        // protocolLines is 1 for maps of different protocols, whose output opens with a header
        // line that has no control id.
        struct Pair { const char* a; const char* b; int protocolLines; };
        const Pair pairs[] { { "mcp.mapora", "mcp-edited.mapora", 0 },
                             { "mackie.mapora", "logic.mapora", 1 },
                             { "logic.mapora", "pro-tools.mapora", 1 } };

        for (const auto& p : pairs)
        {
            const auto run = mapora ({ "diff", p.a, p.b }, folder.get());
            ASSERT_EQ (run.status, 1) << p.a << " " << p.b << "\n" << run.err;
            const auto lines = linesOf (run.out);
            EXPECT_EQ (lines.size(), p.protocolLines + controlsSentDifferently (p.a, p.b)) << p.a << " " << p.b;

            // Ids start at 1, so 0 lets the first line through, while a line without a number
            // after its bracket reads as 0 and fails. Strictly rising ids also rule out a control
            // printed twice.
            int previous = 0;

            for (int i = p.protocolLines; i < lines.size(); ++i)
            {
                // The first bracket is the one round the id: from `Channel 3, layer 1 (3):
                // "D#(5)"` the text left starts with "3): ", which getIntValue reads as 3. The
                // bracket in the note name comes later and plays no part.
                const auto id = lines[i].fromFirstOccurrenceOf ("(", false, false).getIntValue();
                EXPECT_GT (id, previous) << lines[i];
                previous = id;
            }
        }

        // Swapping the files swaps the two sides of every line.
        const auto forward = linesOf (mapora ({ "diff", "mackie.mapora", "logic.mapora" }, folder.get()).out);
        const auto backward = linesOf (mapora ({ "diff", "logic.mapora", "mackie.mapora" }, folder.get()).out);
        ASSERT_EQ (forward.size(), backward.size());
        EXPECT_EQ (forward[0], "Protocols differ: mackie (Mackie) | logic (Logic Pro)");
        EXPECT_EQ (backward[0], "Protocols differ: logic (Logic Pro) | mackie (Mackie)");

        for (int i = 1; i < forward.size(); ++i)
        {
            // head keeps its ": " and sides starts after it, so `Play (51): x | y` has to come
            // back as `Play (51): y | x`.
            const auto head = forward[i].upToFirstOccurrenceOf (": ", true, false);
            const auto sides = forward[i].fromFirstOccurrenceOf (": ", false, false);
            EXPECT_EQ (backward[i], head + sides.fromFirstOccurrenceOf (" | ", false, false) + " | "
                                        + sides.upToFirstOccurrenceOf (" | ", false, false));
        }
    }

    TEST_F (DiffCommand, UnloadableFilesAndUsageErrorsExitWithTwo)
    {
        struct Case { juce::StringArray arguments; const char* error; };
        // A valid call has one file plus either a second file or --factory. The usage rows break
        // this with no, one or three files, with two files and --factory, and with --factory
        // alone. A repeated or unknown option gets a message of its own, and a load failure reads
        // the same on either side.
        const Case cases[] {
            { { "missing.mapora", "mackie.mapora" }, "Could not load mapping data" },
            { { "mackie.mapora", "missing.mapora" }, "Could not load mapping data" },
            { { "broken.mapora", "--factory" }, "Could not load mapping data" },
            { {}, "usage: mapora diff A.mapora (B.mapora | --factory)" },
            { { "mackie.mapora" }, "usage: mapora diff A.mapora (B.mapora | --factory)" },
            { { "mackie.mapora", "logic.mapora", "mcp.mapora" }, "usage: mapora diff A.mapora (B.mapora | --factory)" },
            { { "mackie.mapora", "logic.mapora", "--factory" }, "usage: mapora diff A.mapora (B.mapora | --factory)" },
            { { "--factory" }, "usage: mapora diff A.mapora (B.mapora | --factory)" },
            { { "mackie.mapora", "--factory", "--factory" }, "mapora diff: --factory is given more than once" },
            { { "mackie.mapora", "--protocol", "mackie" }, "mapora diff: unknown option --protocol" },
        };

        for (const auto& c : cases)
        {
            auto arguments = c.arguments;
            arguments.insert (0, "diff");
            const auto run = mapora (arguments, folder.get());
            const auto what = arguments.joinIntoString (" ");
            EXPECT_EQ (run.status, 2) << what;
            // Just the first line is compared, so more text may follow it on standard error.
            EXPECT_EQ (linesOf (run.err)[0], c.error) << what;
            EXPECT_EQ (run.out, "") << what;
        }

        // Help that was asked for is a success and goes to standard output, unlike the same usage
        // line after an error.
        const auto help = mapora ({ "diff", "--help" }, folder.get());
        EXPECT_EQ (help.status, 0);
        EXPECT_TRUE (help.out.startsWith ("usage: mapora diff A.mapora (B.mapora | --factory)")) << help.out;
    }
}
