// The simulated Zelvix as the simulated-device editor and `mapora --simulate` plug it in, the
// wire log the editor starts afresh in a shared temporary folder (never through a link, never into
// a file that is not the user's own), and the press requests it reads from the same folder.
#include <gtest/gtest.h>
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "link/WireText.h"
#include "model/OrvPlus.h"
#include "shell/LocalFiles.h"
#include "simulator/PressRequests.h"
#include "simulator/SimulatedSetup.h"
#include "support/TempFolder.h"
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    // Builds the log text a send should leave behind: one hex line for each message, in stream
    // order, each ended by a line feed. It reads the model's current map, so the model must not
    // change between the send and this call.
    juce::String streamText (OrvPlus& model)
    {
        juce::String text;
        for (const auto& step : mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                                   mappingstream::productIdentifier).steps)
            for (const auto& message : step.messages)
                text << midiHexLine (message) << "\n";
        return text;
    }

    TEST (SimulatedSetup, PlugsTheZelvixAndLogsWhatItReceives)
    {
        TempFolder folder;
        // The file starts with content, so that the size check below proves it was emptied and not
        // merely created.
        const auto log = folder.write ("zelvix-simulated-wire.log", "old text that must go\n");
        OrvPlus model;

        {
            // The inner scope is part of the test: the setup is destroyed at its end, and the last
            // check then looks at the ports without it.
            simulator::SimulatedSetup setup;
            EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ({ "Tarvik Zelvix MIDI" }));
            EXPECT_EQ (midiports::ports().getInputNames(), juce::StringArray ({ "Tarvik Zelvix MIDI" }));
            // An empty string means success; otherwise the return value is the text of the
            // problem.
            EXPECT_EQ (setup.startWireLogAfresh (log), "");
            EXPECT_EQ (log.getSize(), 0) << "started afresh";

            // The device name is set to the name of the simulated port, so that the mapping goes
            // to the device plugged in above.
            model.setDeviceName ("Tarvik Zelvix MIDI");
            ASSERT_TRUE (sendMapping (model).wasOk());
            EXPECT_TRUE (setup.device().getLastProgramming().has_value());
            // The log is finished before it is read back, so the comparison sees the complete
            // text.
            EXPECT_EQ (setup.finishWireLog(), "");
            EXPECT_EQ (log.loadFileAsString(), streamText (model));
        }

        // Unplugged with the setup: the system's ports are back.
        EXPECT_FALSE (midiports::ports().getOutputNames().contains ("Tarvik Zelvix MIDI"));
    }

    TEST (OwnFileAfresh, CreatesAPrivateFileOrEmptiesTheUsersOwn)
    {
        TempFolder folder;
        juce::String problem;
        const auto file = folder.file ("log");

        {
            // The scope destroys the stream, which flushes and closes it, before the permissions
            // and the content are looked at.
            auto stream = createOwnFileAfresh (file, problem);
            ASSERT_NE (stream, nullptr) << problem;
            EXPECT_TRUE (stream->writeText ("first\n", false, false, nullptr));
        }

       #if ! JUCE_WINDOWS
        struct stat info {};
        ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
        // The mask 0777 drops the file type bits from st_mode. What remains must be 0600, read and
        // write for the owner and nothing for anyone else.
        EXPECT_EQ (info.st_mode & 0777, 0600u);
       #endif
        EXPECT_EQ (file.loadFileAsString(), "first\n");

        {
            auto stream = createOwnFileAfresh (file, problem);
            ASSERT_NE (stream, nullptr) << problem;
            // Checked while the new stream is open and unwritten, so it is the opening itself that
            // emptied the file.
            EXPECT_EQ (file.getSize(), 0);
        }
    }

    TEST (OwnFileAfresh, RefusesLinksFifosAndFilesOfOthers)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "links, FIFOs and file owners are made here with POSIX calls";
       #else
        TempFolder folder;
        const auto target = folder.write ("precious", "keep me\n");

        const auto link = folder.file ("link");
        ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
        const auto dangling = folder.file ("dangling");
        // Points to a name that does not exist. An open that followed the link could create that
        // file, which the check for "nothing" further down would notice.
        ASSERT_EQ (::symlink (folder.file ("nothing").getFullPathName().toRawUTF8(), dangling.getFullPathName().toRawUTF8()), 0);
        // A hard link is an ordinary file of the same user, so neither its type nor its owner
        // gives it away. Its link count does: the content now has two names.
        const auto hardLink = folder.file ("hard");
        ASSERT_EQ (::link (target.getFullPathName().toRawUTF8(), hardLink.getFullPathName().toRawUTF8()), 0);
        // Opening a FIFO for writing normally waits for a reader, and there is none here, so a
        // plain open would hang the test.
        const auto fifo = folder.file ("fifo");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

        // The list ends with the folder itself, a path that exists but is no file.
        for (const auto& refused : { link, dangling, hardLink, fifo, folder.get() })
        {
            juce::String problem;
            EXPECT_EQ (createOwnFileAfresh (refused, problem), nullptr) << refused.getFileName();
            EXPECT_TRUE (problem.contains (refused.getFullPathName())) << problem;
        }

        // The target is reachable through both the symbolic and the hard link, so its unchanged
        // text shows that neither was emptied on the way to being refused.
        EXPECT_EQ (target.loadFileAsString(), "keep me\n");
        EXPECT_FALSE (folder.file ("nothing").exists());

        // A file another user left there (only root can make one to try).
        if (::geteuid() == 0)
        {
            const auto theirs = folder.write ("theirs", "their log\n");
            // Mode 0666 lets everybody write, so the permissions give no reason to refuse the file
            // and the owner is what counts.
            ASSERT_EQ (::chmod (theirs.getFullPathName().toRawUTF8(), 0666), 0);
            ASSERT_EQ (::chown (theirs.getFullPathName().toRawUTF8(), 65534, 65534), 0);
            juce::String problem;
            EXPECT_EQ (createOwnFileAfresh (theirs, problem), nullptr);
            EXPECT_TRUE (problem.contains ("another user")) << problem;
            EXPECT_EQ (theirs.loadFileAsString(), "their log\n");
        }
       #endif
    }

    TEST (PressRequests, APressRequestIsPlayedOnceAndRemoved)
    {
        TempFolder folder;
        // 256 entries of two characters make 512 bytes, the largest request these tests expect to
        // be read. The comma at the end adds no further id.
        const auto largest = juce::String::repeatedString ("1,", 256);
        const struct { juce::String text; juce::Array<int> ids; } cases[] {
            { "1,77", { 1, 77 } },
            { "3\n4\r\n", { 3, 4 } },
            { " 5 , x, 123, -2, 87\t", { 5, 87 } },   // what is not a control id is passed over
            { "", {} },
            { largest, juce::Array<int> (std::vector<int> (256, 1).data(), 256) },
        };

        // Each case writes the same path again, which works because the previous request must have
        // been removed by then.
        for (const auto& c : cases)
        {
            const auto request = folder.write ("zelvix-simulated-press", c.text);
            EXPECT_EQ (simulator::PressRequests::takeRequest (request), c.ids) << c.text;
            // Holds for the empty request too: it yields no ids, yet its file is still removed.
            EXPECT_FALSE (pathExists (request)) << c.text;
        }

        // With no file there, the answer is an empty list, the same as for an empty request.
        EXPECT_TRUE (simulator::PressRequests::takeRequest (folder.file ("zelvix-simulated-press")).isEmpty());
    }

    TEST (PressRequests, AnythingButASmallRegularFileOfTheUsersOwnIsLeftAlone)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "links, FIFOs and file owners are made here with POSIX calls";
       #else
        TempFolder folder;
        // Holds a valid press, so following the link would return control 1 instead of an empty
        // list.
        const auto target = folder.write ("precious", "1\n");

        const auto link = folder.file ("link");
        ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
        const auto fifo = folder.file ("fifo");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        // 512 bytes plus one digit make 513, one byte more than the largest request that the test
        // above has accepted.
        const auto large = folder.write ("large", juce::String::repeatedString ("1,", 256) + "1");
        const auto subfolder = folder.file ("folder");
        ASSERT_TRUE (subfolder.createDirectory());
        juce::Array<juce::File> refused { link, fifo, large, subfolder };

        // A file another user left there (only root can make one to try).
        if (::geteuid() == 0)
        {
            const auto theirs = folder.write ("theirs", "2\n");
            ASSERT_EQ (::chown (theirs.getFullPathName().toRawUTF8(), 65534, 65534), 0);
            refused.add (theirs);
        }

        // The FIFO has no writer: a reader that waited for one would never come back.
        for (const auto& request : refused)
        {
            EXPECT_TRUE (simulator::PressRequests::takeRequest (request).isEmpty()) << request.getFileName();
            // A refused path must stay where it is; an empty result alone could also come from a
            // request that was taken and removed.
            EXPECT_TRUE (pathExists (request)) << request.getFileName();
        }

        EXPECT_EQ (target.loadFileAsString(), "1\n");
       #endif
    }

    // A press the device cannot play is not dropped without a word: before the first Send Data
    // the device holds no map, and the report says so; after a send the press plays and says nothing.
    TEST (PressRequests, APressThatPlaysNothingSaysWhy)
    {
        TempFolder folder;
        simulator::SimulatedSetup setup;
        juce::StringArray said;
        // Holds on to the device and to the list of lines, so both are declared before it and
        // outlive it.
        simulator::PressRequests requests (setup.device(), folder.file ("zelvix-simulated-press"),
                                           [&said] (const juce::String& line) { said.add (line); });

        folder.write ("zelvix-simulated-press", "27");
        // One call to look handles the waiting request, and what it has to say arrives through the
        // callback given above.
        requests.look();
        EXPECT_EQ (said, juce::StringArray ({ "Simulated Zelvix: control 27 plays nothing: The simulated device holds no map "
                                              "yet: it plays nothing until a map is sent (Send Data)" }));

        OrvPlus model;
        model.selectProtocol (Protocol::usrdefMcp);
        // Uses the port name the device itself reports, so the map goes to the same device that
        // has to play the press.
        model.setDeviceName (setup.device().getPortName());
        ASSERT_TRUE (sendMapping (model).wasOk());

        // Drops the line from the first press; otherwise the check for silence would find it.
        said.clear();
        folder.write ("zelvix-simulated-press", "27");
        requests.look();
        EXPECT_TRUE (said.isEmpty()) << said.joinIntoString ("\n");
    }
}
