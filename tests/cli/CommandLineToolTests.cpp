// Drives the built `mapora` binary as a user would: a process, its standard output, standard
// error and exit status.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "support/MaporaProcess.h"

namespace
{
    // Gives the lines the tool should print or log for a session's current map. The steps are
    // flattened into one line per message, in sending order, and the step boundaries are dropped.
    // Bytes are separated by spaces, and upper case is needed because toHexString() writes
    // lower-case digits.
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
        // TemporaryFile only picks an unused name; SetUp() makes the folder. This member must stay
        // above `folder`, which is initialised from it.
        juce::TemporaryFile folderName;
        juce::File folder = folderName.getFile();

        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        void SetUp() override    { ASSERT_TRUE (folder.createDirectory()); }
        void TearDown() override { folder.deleteRecursively(); }
    };

    TEST_F (CommandLineTool, StreamOfEachFactoryProtocolIsTheEncodersBytes)
    {
        for (int p = 0; p < protocolCount; ++p)
        {
            // A new session for each protocol, so that nothing from the previous round enters the
            // expected bytes.
            FreshSession session;
            session.chooseProtocol ((Protocol) p);

            const auto run = mapora ({ "stream", "--protocol", toKey ((Protocol) p) }, folder);
            EXPECT_EQ (run.status, 0) << run.err;
            EXPECT_EQ (linesOf (run.out), expectedStream (session)) << toKey ((Protocol) p);
            // Comparing the two streams would still pass if both had lost the same messages; the
            // fixed count catches that.
            EXPECT_EQ (linesOf (run.out).size(), 526);
        }
    }

    TEST_F (CommandLineTool, StreamOfASavedUserMapIsWhatTheEditorSendsAfterLoadingIt)
    {
        const auto file = folder.getChildFile ("mine.mapora");

        {
            // This session ends with the block, so what follows can know the edits only through
            // the saved file.
            FreshSession editor;
            editor.chooseProtocol (Protocol::usrdefMcp);
            auto& model = editor.model();
            // Type 11 is 0xB and channel 2 is sent as 1, which together make the status byte B1.
            // It travels as two half-bytes, 0B and 01, in one 9F message.
            model.setControlType (5, 11);
            model.setControlChannel (5, 2);
            model.setControlValue (5, 7);
            model.setControlValue (1, 0);
            model.setControlChannel (87, 9);
            ASSERT_TRUE (model.saveMapping (file).wasOk());
        }

        // The expected stream comes from a session that loaded the file, not from the one that
        // saved it, so both sides of the comparison start from the same file.
        FreshSession fresh;
        ASSERT_TRUE (fresh.loadFile (file).wasOk());

        const auto run = mapora ({ "stream", "mine.mapora" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), expectedStream (fresh));
        // Written out as literal bytes, because an error in the encoder would change both sides of
        // the comparison above alike and go unseen.
        EXPECT_EQ (linesOf (run.out)[1], "F0 1D 03 01 33 00 04 7F F7");
        EXPECT_TRUE (linesOf (run.out).contains ("9F 0B 01"));   // status B1 of control 5
    }

    TEST_F (CommandLineTool, IdentifyPrintsIdentifierTabName)
    {
        // The result has one line per argument, in the order given. The printed name need not be a
        // name that is recognised: "Tes-Sik 12" gives 101 and the name Tessik 12, while "Tessik
        // 12" itself is Unknown. An unknown name is a normal answer, so the status stays 0.
        const auto run = mapora ({ "identify", "Tarvik Zelvix MIDI", "DRAVO TOR KL", "Tes-Sik 12", "Tessik 12",
                                   "Pivra Max", "" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), juce::StringArray ({ "179\tZelvix", "130\tDravoTor KL", "101\tTessik 12",
                                                            "2000\tUnknown", "2000\tUnknown", "2000\tUnknown" }));
    }

    TEST_F (CommandLineTool, PortsListsTheSimulatedZelvixWithItsProduct)
    {
        const auto run = mapora ({ "ports", "--simulate" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        // One port name gives two lines, the output before the input, with tabs between direction,
        // port, identifier and product name.
        EXPECT_EQ (linesOf (run.out), juce::StringArray ({ "output\tTarvik Zelvix MIDI\t179\tZelvix",
                                                            "input\tTarvik Zelvix MIDI\t179\tZelvix" }));
    }

    TEST_F (CommandLineTool, SendToTheSimulatedZelvixProgramsItAndLogsTheWire)
    {
        const auto file = folder.getChildFile ("logic.mapora");
        {
            FreshSession editor;
            editor.chooseProtocol (Protocol::logic);
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        const auto run = mapora ({ "send", "logic.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate",
                                   "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        const auto out = linesOf (run.out);
        // StringArray gives an empty string for an index past its end, so without this a short
        // output would show up only as a puzzling text mismatch.
        ASSERT_GE (out.size(), 2);
        EXPECT_EQ (out[0], "Done!");
        // Checks the receiving end: what the simulated device holds after the upload, with one
        // record for each of the 87 controls.
        EXPECT_EQ (out[1], "device holds: product 179, family 0, protocol 2, 87 records");

        FreshSession fresh;
        ASSERT_TRUE (fresh.loadFile (file).wasOk());
        // The log must hold the whole stream and nothing else, in order, since the two lists are
        // compared as a whole.
        EXPECT_EQ (linesOf (folder.getChildFile ("wire.txt").loadFileAsString()), expectedStream (fresh));
    }

    TEST_F (CommandLineTool, SendFailuresPrintTheEditorsTexts)
    {
        // A valid file, so that in the first case only the port can be the cause of the failure.
        const auto file = folder.getChildFile ("m.mapora");
        {
            FreshSession editor;
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        // The name differs from the simulated port in case alone, which shows that ports are
        // matched case-sensitively. The error repeats the name as it was typed.
        auto run = mapora ({ "send", "m.mapora", "--port", "tarvik zelvix midi", "--simulate" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "tarvik zelvix midi: device does not exist");
        // Errors go to standard error only, so a script reading standard output gets nothing from
        // a failed send.
        EXPECT_EQ (run.out, "");

        run = mapora ({ "send", "missing.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate" }, folder);
        EXPECT_EQ (run.status, 1);
        // The error is a heading and a reason, split here at the first line break. The first
        // `false` leaves the break itself out of both halves.
        EXPECT_EQ (run.err.upToFirstOccurrenceOf ("\n", false, false), "Could not load mapping data");
        EXPECT_EQ (run.err.fromFirstOccurrenceOf ("\n", false, false), "missing.mapora: the file does not exist");

        // Loading fails with the same two lines for a command that uses no port.
        run = mapora ({ "show", "missing.mapora" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err.upToFirstOccurrenceOf ("\n", false, false), "Could not load mapping data");
        EXPECT_EQ (run.err.fromFirstOccurrenceOf ("\n", false, false), "missing.mapora: the file does not exist");
    }

    TEST_F (CommandLineTool, ShowListsEveryControlWithTheEditorsText)
    {
        const auto file = folder.getChildFile ("mackie.mapora");
        {
            FreshSession editor;
            editor.model().setDawReference (DawMode::steinberg);
            ASSERT_TRUE (editor.model().saveMapping (file).wasOk());
        }

        const auto run = mapora ({ "show", "mackie.mapora" }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        const auto lines = linesOf (run.out);
        // Three lines come before the controls: the heading, the note on the map and the column
        // names. Control n is therefore at index n + 2, so control 77 is at 3 + 76.
        ASSERT_EQ (lines.size(), 3 + 87);
        EXPECT_EQ (lines[1], "# The Mackie map's assignments are the device's own and were not taken from the file");
        EXPECT_EQ (lines[3], "1\tbutton\tnote\t1\t50\t50\t50\tFlip");
        EXPECT_EQ (lines[3 + 76], "77\tknob\tcc\t1\t16\t0\t0\tCC16");
        EXPECT_EQ (lines[3 + 86], "87\tfader\tpitch\t1\t0\t0\t0\tPB.1");
    }

    // A hand-made map names what the load filled in or clamped under its heading, as the
    // editor's status line does; a map as the editor saves it has no such line.
    TEST_F (CommandLineTool, ShowSaysWhatTheLoadFilledInOrClamped)
    {
        // One control of 87 is present, which leaves 86 missing. Both its numbers are too high:
        // channel 99 comes down to 16 and value 300 to 127, and these are the 2 clamped values of
        // the note.
        folder.getChildFile ("one.mapora").replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map mode=\"usrdef-mcp\" name=\"User Define\" protocol=\"0\">"
            "<controls><control id=\"1\" kind=\"button\" type=\"note\" chan=\"99\" value=\"300\"/></controls></map>\n");

        auto run = mapora ({ "show", "one.mapora" }, folder);
        ASSERT_EQ (run.status, 0) << run.err;
        auto lines = linesOf (run.out);
        // Only the control in the file gets a line; the 86 missing ones are counted in the note
        // but not listed.
        ASSERT_EQ (lines.size(), 3 + 1);
        EXPECT_EQ (lines[1], "# 86 controls missing from the file send Note 0, channel 1; "
                             "2 values out of range were clamped (Channel 1, layer 1)");
        EXPECT_EQ (lines[2], "id\tkind\ttype\tchan\tvalue\tvalue1\tvalue2\ttext");
        EXPECT_TRUE (lines[3].startsWith ("1\tbutton\tnote\t16\t127\t")) << lines[3];

        {
            FreshSession editor;
            editor.chooseProtocol (Protocol::usrdefMcp);
            ASSERT_TRUE (editor.saveFile (folder.getChildFile ("saved.mapora")).wasOk());
        }

        run = mapora ({ "show", "saved.mapora" }, folder);
        ASSERT_EQ (run.status, 0) << run.err;
        lines = linesOf (run.out);
        // Without a note the column names move up to index 1, so there are two lines before the
        // controls instead of three.
        ASSERT_EQ (lines.size(), 2 + 87);
        EXPECT_FALSE (lines[1].startsWith ("#")) << lines[1];
    }

    // Reads the upload's frames back from a wire log: each frame a start marker and byte messages.
    struct WireReader
    {
        juce::StringArray lines;
        // The read position, shared by marker() and bytes(), so calls must follow the order of the
        // log. Past the end the lines read as empty, which makes marker() false and bytes() return
        // nothing.
        int next = 0;

        // Moves on even when the line is no marker, so after one mismatch the later reads may be
        // out of step.
        bool marker() { return lines[next++] == "8F 7F 7F"; }

        // Reads `count` messages as one byte each. The first line that is not a 9F message of
        // three bytes ends the read with an empty result, so callers check the size before they
        // index.
        std::vector<int> bytes (int count)
        {
            std::vector<int> result;

            for (int i = 0; i < count; ++i)
            {
                const auto tokens = juce::StringArray::fromTokens (lines[next++], " ", "");
                if (tokens.size() != 3 || tokens[0] != "9F")
                    return {};
                // The high half comes first: 9F 0B 01 gives 11 * 16 + 1 = 177, which is 0xB1.
                result.push_back (tokens[1].getHexValue32() * 16 + tokens[2].getHexValue32());
            }

            return result;
        }
    };

    // A command frame is 17 bytes: ten of 0x55, four fixed ones, the command, its parameter and
    // the checksum. The checksum is the low byte of the sum of the 16 before it. For command 0x7F
    // with parameter 0 they add up to 850 + 105 + 127 = 1082, or 0x43A, so it is 0x3A. Callers
    // pass it as a literal, so the tool is held to a fixed number.
    std::vector<int> commandFrame (int command, int parameter, int checksum)
    {
        std::vector<int> frame (10, 0x55);
        frame.insert (frame.end(), { 0x1D, 0x03, 0x00, 0x49, command, parameter, checksum });
        return frame;
    }

    TEST_F (CommandLineTool, UpgradeOfTheSimulatedZelvixWritesTheImageInAcknowledgedBlocks)
    {
        juce::MemoryBlock image;
        // The fixed seed gives the same image on each run, so a failure can be repeated.
        juce::Random random (179);
        // 1300 bytes fill two blocks of 512 and leave 276 for a third, which needs 236 bytes of
        // padding. The image holds only the letters A to Z, so no image byte can be mistaken for
        // the 0xFF padding.
        for (int i = 0; i < 1300; ++i)
            image.append (juce::String::charToString ((juce::juce_wchar) ('A' + random.nextInt (26))).toRawUTF8(), 1);
        ASSERT_TRUE (folder.getChildFile ("zelvix_v1.05.bin").replaceWithData (image.getData(), image.getSize()));

        const auto run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "zelvix_v1.05.bin",
                                   "--simulate", "--wire-log", "wire.txt" }, folder);
        ASSERT_EQ (run.status, 0) << run.err;

        const auto out = linesOf (run.out);
        EXPECT_TRUE (out.contains ("Your firmware has been upgraded!"));
        juce::uint32 sum = 0;
        // Sums the padded length, 3 * 512 = 1536, because the device holds whole blocks. The cast
        // matters where char is signed, as a negative byte would spoil the sum.
        for (size_t i = 0; i < 1536; ++i)
            sum += i < image.getSize() ? (juce::uint8) image[i] : 0xFF;
        EXPECT_EQ (out[out.size() - 1], "device holds: firmware of 1536 bytes, byte sum 0x"
                                            + juce::String::toHexString ((int) sum).toUpperCase().paddedLeft ('0', 8));

        WireReader wire { linesOf (folder.getChildFile ("wire.txt").loadFileAsString()) };
        EXPECT_TRUE (wire.marker());
        // This message is logged as it stands, in one line, and not split into 9F messages, so it
        // is compared directly.
        EXPECT_EQ (wire.lines[wire.next++], "F0 1D 03 01 33 00 7F 7F F7");
        EXPECT_TRUE (wire.marker());
        EXPECT_EQ (wire.bytes (17), commandFrame (0x7F, 0x00, 0x3A));
        EXPECT_TRUE (wire.marker());
        EXPECT_EQ (wire.bytes (17), commandFrame (0x00, 0x70, 0x2B));

        for (int block = 0; block < 3; ++block)
        {
            EXPECT_TRUE (wire.marker()) << block;
            const auto header = wire.bytes (17);
            // Fatal, because bytes() returns an empty vector on a bad line and the indexing below
            // would then run past its end.
            ASSERT_EQ (header.size(), 17u);
            EXPECT_EQ (header[14], 0x01);
            EXPECT_EQ (header[15], block);
            EXPECT_TRUE (wire.marker()) << block;
            // 512 bytes of data and one checksum byte, sent as a frame of their own behind a
            // second marker.
            const auto rest = wire.bytes (513);
            ASSERT_EQ (rest.size(), 513u);

            // The checksum covers both frames of the block: all 17 bytes of the header and then
            // the 512 data bytes, padding included. Only the low byte of the sum is sent.
            int checksum = 0;
            for (auto b : header) checksum += b;
            for (size_t i = 0; i < 512; ++i)
            {
                const auto offset = (size_t) block * 512 + i;
                EXPECT_EQ (rest[i], offset < image.getSize() ? (juce::uint8) image[offset] : 0xFF);
                checksum += rest[i];
            }
            EXPECT_EQ (rest[512], checksum & 0xFF) << block;
        }

        EXPECT_TRUE (wire.marker());
        EXPECT_EQ (wire.bytes (17), commandFrame (0x02, 0x00, 0xBD));
        // Nothing may follow the closing command, so the reader must have used up the log.
        EXPECT_EQ (wire.next, wire.lines.size());
    }

    TEST_F (CommandLineTool, UpgradeRefusalsUseTheWizardsTexts)
    {
        // 600 bytes is within the allowed size, so only the name can be the reason for the
        // refusal.
        folder.getChildFile ("orvane_j_v1.bin").replaceWithText (juce::String::repeatedString ("x", 600));
        // The reverse: the name fits, but the text is only 9 bytes long, the number the message
        // quotes.
        folder.getChildFile ("zelvix_tiny.bin").replaceWithText ("too small");

        struct Case { juce::StringArray arguments; juce::String text; };
        // The last two cases also name the file that is too small, yet expect the text about the
        // port: the port is judged before the size of the file. The ellipsis is written as UTF-8
        // bytes and needs CharPointer_UTF8, since a plain char string is taken as ASCII by
        // juce::String.
        const Case cases[] {
            { { "--port", "Tarvik Zelvix MIDI", "--file", "orvane_j_v1.bin" },
              juce::String (juce::CharPointer_UTF8 ("Not the matching firmware!\n"
                  "Zelvix firmware files are named zelvix_\xe2\x80\xa6.bin; this file is orvane_j_v1.bin.")) },
            { { "--port", "Tarvik Zelvix MIDI", "--file", "zelvix_tiny.bin" },
              "Firmware Error!\nThe file holds 9 bytes; a firmware image holds 512 to 63,487 bytes." },
            { { "--port", "Some Synth", "--file", "zelvix_tiny.bin" }, "This device is not able to be upgraded by this software." },
            { { "--port", "Tarvik firmware upgrade", "--file", "zelvix_tiny.bin" },
              "It looks like your device is already in firmware upgrade mode. \nPlease turn off and turn on the device and try again." },
        };

        for (const auto& c : cases)
        {
            auto arguments = c.arguments;
            // The command has to come first, ahead of the options listed in the case.
            arguments.insert (0, "upgrade");
            arguments.add ("--simulate");
            const auto run = mapora (arguments, folder);
            // Status 1 is a request that was understood and refused; wrong usage gives 2.
            EXPECT_EQ (run.status, 1) << arguments.joinIntoString (" ");
            EXPECT_EQ (run.err, c.text) << arguments.joinIntoString (" ");
        }
    }

    TEST_F (CommandLineTool, UsageErrorsExitWithTwo)
    {
        // The files named here do not exist in the folder, yet the status is 2 and not 1, so the
        // arguments are judged before a file is opened. "Mackie" fails where "mackie" is a key, so
        // keys are case-sensitive, and --wire-log is refused without --simulate.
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
            // Only the presence of a message is checked, so its wording can change without
            // breaking this test.
            EXPECT_TRUE (run.err.isNotEmpty()) << arguments.joinIntoString (" ");
            EXPECT_EQ (run.out, "") << arguments.joinIntoString (" ");
        }

        // Help that was asked for is a success: it goes to standard output with status 0, unlike
        // the run without arguments above.
        const auto help = mapora ({ "--help" }, folder);
        EXPECT_EQ (help.status, 0);
        EXPECT_TRUE (help.out.contains ("mapora stream"));
        const auto commandHelp = mapora ({ "send", "--help" }, folder);
        EXPECT_EQ (commandHelp.status, 0);
        EXPECT_TRUE (commandHelp.out.startsWith ("usage: mapora send"));

        // Every command that takes --protocol says which keys it takes, with the maps' names; one
        // that does not says nothing of them.
        for (const auto* command : { "show", "stream", "lists", "edit", "render", "sheet", "press", "monitor" })
        {
            const auto run = mapora ({ command, "--help" }, folder);
            EXPECT_EQ (run.status, 0) << command;

            for (const auto* key : { "mackie ", "logic ", "pro-tools ", "usrdef-mcp ", "usrdef-hui " })
                EXPECT_TRUE (run.out.contains (juce::String ("\n  ") + key)) << command << ": " << key;

            EXPECT_TRUE (run.out.contains ("User Define (HUI)")) << command;
        }

        // `send` takes its map from a file and has no --protocol, so its help must not list the
        // keys.
        EXPECT_FALSE (commandHelp.out.contains ("usrdef-hui"));
    }
}
