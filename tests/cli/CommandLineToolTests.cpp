// Drives the built `mapora` binary as a user would: a process, its standard output, standard
// error and exit status.
#include <gtest/gtest.h>
#include "editor/EditorSession.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"

namespace
{
    struct Run
    {
        int status = -1;
        juce::String out, err;
    };

    // Runs mapora with the arguments in `folder`, standard error to a file so the two streams
    // stay apart.
    Run mapora (const juce::StringArray& arguments, const juce::File& folder)
    {
        const auto errFile = folder.getNonexistentChildFile ("stderr", ".txt");
        juce::String command = "cd " + folder.getFullPathName().quoted ('\'') + " && "
                               + juce::String (MAPORA_CLI_PATH).quoted ('\'');

        for (const auto& a : arguments)
            command << " " << a.replace ("'", "'\\''").quoted ('\'');

        command << " 2>" << errFile.getFullPathName().quoted ('\'');

        juce::ChildProcess process;
        Run run;

        if (! process.start (juce::StringArray { "/bin/sh", "-c", command }, juce::ChildProcess::wantStdOut))
            return run;

        run.out = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        run.status = (int) process.getExitCode();
        // Debug builds of JUCE announce their version on standard error at start-up.
        juce::StringArray errLines;
        errLines.addLines (errFile.loadFileAsString());
        errLines.removeString ("JUCE v7.0.5");
        run.err = errLines.joinIntoString ("\n").trim();
        errFile.deleteFile();
        return run;
    }

    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text.trimEnd());
        return lines;
    }

    juce::StringArray expectedStream (EditorSession& session)
    {
        auto& model = session.model();
        const auto stream = mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                               mappingstream::productIdentifier);
        juce::StringArray lines;

        for (const auto& step : stream.steps)
            for (const auto& m : step.messages)
                lines.add (juce::String::toHexString (m.getRawData(), m.getRawDataSize()).toUpperCase());

        return lines;
    }

    class CommandLineTool : public ::testing::Test
    {
    protected:
        juce::TemporaryFile folderName;
        juce::File folder = folderName.getFile();

        void SetUp() override    { ASSERT_TRUE (folder.createDirectory()); }
        void TearDown() override { folder.deleteRecursively(); }
    };

    TEST_F (CommandLineTool, StreamOfEachFactoryProtocolIsTheEncodersBytes)
    {
        for (int p = 0; p < protocolCount; ++p)
        {
            EditorSession session;
            session.chooseProtocol ((Protocol) p);

            const auto run = mapora ({ "stream", "--protocol", toKey ((Protocol) p) }, folder);
            EXPECT_EQ (run.status, 0) << run.err;
            EXPECT_EQ (linesOf (run.out), expectedStream (session)) << toKey ((Protocol) p);
            EXPECT_EQ (linesOf (run.out).size(), 526);
        }
    }

    TEST_F (CommandLineTool, StreamOfASavedUserMapIsWhatTheEditorSendsAfterLoadingIt)
    {
        const auto file = folder.getChildFile ("mine.mapora");

        {
            EditorSession editor;
            editor.chooseProtocol (Protocol::usrdefMcp);
            auto& model = editor.model();
            model.setControlType (5, 11);
            model.setControlChannel (5, 2);
            model.setControlValue (5, 7);
            model.setControlValue (1, 0);
            model.setControlChannel (87, 9);
            ASSERT_TRUE (model.saveMapping (file).wasOk());
        }

        EditorSession fresh;
        ASSERT_TRUE (fresh.loadFile (file).wasOk());

        const auto run = mapora ({ "stream", "mine.mapora" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), expectedStream (fresh));
        EXPECT_EQ (linesOf (run.out)[1], "F0 1D 03 01 33 00 04 7F F7");
        EXPECT_TRUE (linesOf (run.out).contains ("9F 0B 01"));   // status B1 of control 5
    }

    TEST_F (CommandLineTool, IdentifyPrintsIdentifierTabName)
    {
        const auto run = mapora ({ "identify", "Tarvik Zelvix MIDI", "DRAVO TOR KL", "Tes-Sik 12", "Tessik 12",
                                   "Pivra Max", "" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), juce::StringArray ({ "179\tZelvix", "130\tDravoTor KL", "101\tTessik 12",
                                                            "2000\tUnknown", "2000\tUnknown", "2000\tUnknown" }));
    }

    TEST_F (CommandLineTool, SendToTheSimulatedZelvixProgramsItAndLogsTheWire)
    {
        const auto file = folder.getChildFile ("logic.mapora");
        {
            EditorSession editor;
            editor.chooseProtocol (Protocol::logic);
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        const auto run = mapora ({ "send", "logic.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate",
                                   "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        const auto out = linesOf (run.out);
        ASSERT_GE (out.size(), 2);
        EXPECT_EQ (out[0], "Done!");
        EXPECT_EQ (out[1], "device holds: product 179, family 0, protocol 2, 87 records");

        EditorSession fresh;
        ASSERT_TRUE (fresh.loadFile (file).wasOk());
        EXPECT_EQ (linesOf (folder.getChildFile ("wire.txt").loadFileAsString()), expectedStream (fresh));
    }

    TEST_F (CommandLineTool, SendFailuresPrintTheEditorsTexts)
    {
        const auto file = folder.getChildFile ("m.mapora");
        {
            EditorSession editor;
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        auto run = mapora ({ "send", "m.mapora", "--port", "tarvik zelvix midi", "--simulate" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "tarvik zelvix midi: device does not exist");
        EXPECT_EQ (run.out, "");

        run = mapora ({ "send", "missing.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Could not load mapping data");

        run = mapora ({ "show", "missing.mapora" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Could not load mapping data");
    }

    TEST_F (CommandLineTool, ShowListsEveryControlWithTheEditorsText)
    {
        const auto file = folder.getChildFile ("mackie.mapora");
        {
            EditorSession editor;
            editor.model().setDawReference (DawMode::steinberg);
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        const auto run = mapora ({ "show", "mackie.mapora" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        const auto lines = linesOf (run.out);
        ASSERT_EQ (lines.size(), 2 + 87);
        EXPECT_EQ (lines[2], "1\tbutton\tnote\t1\t50\t50\t50\tFlip");
        EXPECT_EQ (lines[2 + 76], "77\tknob\tcc\t1\t16\t0\t0\tCC16");
        EXPECT_EQ (lines[2 + 86], "87\tfader\tpitch\t1\t0\t0\t0\tPB.1");
    }

    TEST_F (CommandLineTool, UsageErrorsExitWithTwo)
    {
        const juce::StringArray cases[] {
            {},
            { "frobnicate" },
            { "stream" },
            { "stream", "a.mapora", "--protocol", "mackie" },
            { "stream", "--protocol", "Mackie" },
            { "stream", "--protocol" },
            { "show" },
            { "send", "a.mapora" },
            { "send", "a.mapora", "--port", "X", "--wire-log", "w.txt" },
            { "identify" },
            { "ports", "--bogus" },
            { "upgrade", "--port", "X" },
            { "upgrade", "--port", "X", "--file", "a.bin", "--online" },
            { "catalogue" },
            { "catalogue", "--product", "abc" },
        };

        for (const auto& arguments : cases)
        {
            const auto run = mapora (arguments, folder);
            EXPECT_EQ (run.status, 2) << arguments.joinIntoString (" ");
            EXPECT_TRUE (run.err.isNotEmpty()) << arguments.joinIntoString (" ");
            EXPECT_EQ (run.out, "") << arguments.joinIntoString (" ");
        }

        const auto help = mapora ({ "--help" }, folder);
        EXPECT_EQ (help.status, 0);
        EXPECT_TRUE (help.out.contains ("mapora stream"));
        const auto commandHelp = mapora ({ "send", "--help" }, folder);
        EXPECT_EQ (commandHelp.status, 0);
        EXPECT_TRUE (commandHelp.out.startsWith ("usage: mapora send"));
    }
}
