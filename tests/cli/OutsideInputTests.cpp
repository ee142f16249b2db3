// What the tool does with paths and files a careless or hostile user gives it: nothing it does
// not own is ever changed, and nothing that is not a plain file is ever read.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/MaporaProcess.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    // Runs the tool against real files, links, FIFOs and devices in a temporary folder, and checks
    // both its answer and the state of the disk afterwards. SetUp saves a valid map and a dummy
    // firmware file there, and the tests add their own special files before they start the tool.
    // Where something must survive, its bytes, type or inode are recorded before the run and
    // compared after it. Relative names in the arguments refer to that folder, which is handed
    // over with each run. Tests that need POSIX calls skip themselves on Windows.
    class OutsideInput : public ::testing::Test
    {
    protected:
        juce::TemporaryFile folderName;
        // Members are initialised in the order they are declared, so folderName must stay above
        // folder, and folder above the two files made from it.
        juce::File folder = folderName.getFile();
        juce::File map = folder.getChildFile ("m.mapora");
        juce::File firmware = folder.getChildFile ("zelvix_v1.05.bin");

        void SetUp() override
        {
            // TemporaryFile only picks an unused name, so the folder has to be created before
            // anything is saved in it.
            ASSERT_TRUE (folder.createDirectory());

            FreshSession editor;
            editor.chooseProtocol (Protocol::usrdefMcp);
            ASSERT_TRUE (editor.model().saveMapping (map).wasOk());
            ASSERT_TRUE (firmware.replaceWithText (juce::String::repeatedString ("F", 1200)));
        }

        // The folder is emptied here because TemporaryFile's own clean-up deletes a single file or
        // an empty folder, not a full one.
        void TearDown() override { folder.deleteRecursively(); }

        juce::String path (const char* name) const   { return folder.getChildFile (name).getFullPathName(); }

        static juce::MemoryBlock bytesOf (const juce::File& f)
        {
            // The block stays empty when the file cannot be read.
            juce::MemoryBlock b;
            f.loadFileAsData (b);
            return b;
        }

       #if ! JUCE_WINDOWS
        static bool isCharacterDevice (const char* p)
        {
            struct stat info {};
            // lstat looks at the name itself and does not follow a link, so a link to a device
            // does not count as one. The mode is read only after the call has succeeded.
            return ::lstat (p, &info) == 0 && S_ISCHR (info.st_mode);
        }

        static bool isFifo (const juce::String& p)
        {
            struct stat info {};
            return ::lstat (p.toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
        }
       #endif
    };

    // Each bad wire log is refused as a usage error before anything is read or sent, and the
    // thing it names is exactly as it was.
    TEST_F (OutsideInput, AWireLogThatWouldDestroySomethingIsRefused)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "links, FIFOs and device nodes are made here with POSIX calls";
       #else
        // The link targets are absolute paths, so they resolve the same way from any working
        // folder.
        ASSERT_EQ (::symlink (map.getFullPathName().toRawUTF8(), path ("link-to-map").toRawUTF8()), 0);
        ASSERT_EQ (::link (firmware.getFullPathName().toRawUTF8(), path ("hard-link-to-firmware").toRawUTF8()), 0);
        ASSERT_EQ (::symlink ("/dev/null", path ("link-to-null").toRawUTF8()), 0);
        // Opening a FIFO blocks until the other end is opened too, so a tool that opened this one
        // would hang instead of answering.
        ASSERT_EQ (::mkfifo (path ("fifo").toRawUTF8(), 0600), 0);
        ASSERT_TRUE (folder.getChildFile ("empty-folder").createDirectory());

        const auto mapBytes = bytesOf (map);
        const auto firmwareBytes = bytesOf (firmware);
        // Both commands end in "--wire-log", so the path the loop appends becomes that option's
        // value.
        const juce::StringArray send { "send", "m.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate", "--wire-log" };
        const juce::StringArray upgrade { "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "zelvix_v1.05.bin",
                                          "--simulate", "--wire-log" };

        struct Case { const char* what; juce::StringArray command; juce::String log; };
        // Comparing path texts would not be enough here: "./../<folder>/m.mapora" leads back to
        // the same map, and the hard link has a name of its own but shares the firmware's inode.
        const Case cases[] {
            { "the map itself", send, "m.mapora" },
            { "the map by another path", send, "./../" + folder.getFileName() + "/m.mapora" },
            { "a link to the map", send, "link-to-map" },
            { "the firmware file", upgrade, "zelvix_v1.05.bin" },
            { "a hard link to the firmware file", upgrade, "hard-link-to-firmware" },
            { "an empty folder", send, "empty-folder" },
            { "the empty path", send, "" },
            { "a device", send, "/dev/null" },
            { "a link to a device", send, "link-to-null" },
            { "a FIFO", upgrade, "fifo" },
            { "a file in a folder that does not exist", send, "no-such-folder/wire.txt" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // A copy, because the case is const and its command must not gain the log path.
            auto arguments = c.command;
            arguments.add (c.log);
            const auto run = mapora (arguments, folder);

            EXPECT_EQ (run.status, 2);
            EXPECT_TRUE (run.err.contains ("wire log")) << run.err;
            EXPECT_EQ (run.out, "");
        }

        EXPECT_TRUE (bytesOf (map) == mapBytes);
        EXPECT_TRUE (bytesOf (firmware) == firmwareBytes);
        EXPECT_TRUE (folder.getChildFile ("empty-folder").isDirectory());
        // Equal bytes are not enough: a log renamed over the link would leave the map intact but
        // turn the link into a regular file. The type checks on the device and the FIFO are there
        // for the same reason.
        EXPECT_TRUE (folder.getChildFile ("link-to-map").isSymbolicLink());
        EXPECT_TRUE (isCharacterDevice ("/dev/null"));
        EXPECT_TRUE (isFifo (path ("fifo")));
        EXPECT_FALSE (folder.getChildFile ("no-such-folder").exists());
       #endif
    }

    TEST_F (OutsideInput, AnExistingLogIsReplacedOnlyOnceSomethingIsSent)
    {
        const auto log = folder.getChildFile ("wire.txt");

        struct Case { const char* what; juce::StringArray arguments; int status; };
        // Each case fails at a different point, on the port, the map or the firmware, and in each
        // the log must still hold its old text.
        const Case cases[] {
            { "the port does not exist", { "send", "m.mapora", "--port", "Nothing Here", "--simulate", "--wire-log", "wire.txt" }, 1 },
            { "the map does not load", { "send", "missing.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate", "--wire-log", "wire.txt" }, 1 },
            { "the firmware does not fit", { "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "m.mapora", "--simulate", "--wire-log", "wire.txt" }, 1 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Written afresh for each case, so that one case cannot affect the next.
            ASSERT_TRUE (log.replaceWithText ("kept"));
            EXPECT_EQ (mapora (c.arguments, folder).status, c.status);
            EXPECT_EQ (log.loadFileAsString(), juce::String ("kept"));
        }

        // These are the arguments of the first case with a port that is found, so only the port
        // decides whether the log is touched.
        const auto sent = mapora ({ "send", "m.mapora", "--port", "Tarvik Zelvix MIDI", "--simulate", "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (sent.status, 0) << sent.err;
        EXPECT_EQ (linesOf (log.loadFileAsString()).size(), 526) << "the old content was replaced, not appended to";
    }

    TEST_F (OutsideInput, OnlyRegularFilesAreReadAsMapsOrFirmware)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "FIFOs and /dev/zero are POSIX things";
       #else
        // With no writer, opening a FIFO to read blocks, and /dev/zero never comes to an end. The
        // kind of file therefore has to be checked before its content is read.
        ASSERT_EQ (::mkfifo (path ("fifo.mapora").toRawUTF8(), 0600), 0);
        ASSERT_EQ (::mkfifo (path ("zelvix_fifo.bin").toRawUTF8(), 0600), 0);

        struct Case { juce::StringArray arguments; juce::String text; };
        // Map errors give only the file's name ("zero" for /dev/zero), while firmware errors give
        // the full path, hence path() in the expected text.
        const Case cases[] {
            { { "show", "fifo.mapora" }, "Could not load mapping data\nfifo.mapora: not a regular file" },
            { { "show", "/dev/zero" }, "Could not load mapping data\nzero: not a regular file" },
            { { "stream", "fifo.mapora" }, "Could not load mapping data\nfifo.mapora: not a regular file" },
            { { "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "zelvix_fifo.bin", "--simulate" },
              "Cannot read the firmware file " + path ("zelvix_fifo.bin") },
            { { "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "/dev/zero", "--simulate" },
              "Cannot read the firmware file /dev/zero" },
        };

        for (const auto& c : cases)
        {
            const auto run = mapora (c.arguments, folder);
            EXPECT_EQ (run.status, 1) << c.arguments.joinIntoString (" ");
            EXPECT_EQ (run.err, c.text) << c.arguments.joinIntoString (" ");
        }
       #endif
    }

    TEST_F (OutsideInput, AnUnreadableFirmwareFileIsTreatedAsAMissingOne)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "file modes and another user are made here with POSIX calls";
       #else
        ASSERT_EQ (::chmod (firmware.getFullPathName().toRawUTF8(), 0), 0);
        // Another user must be able to enter the folder, or the run would fail on the folder and
        // not on the firmware's mode.
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);
        juce::StringArray arguments { "upgrade", "--port", "Tarvik Zelvix MIDI", "--file", "zelvix_v1.05.bin", "--simulate" };

        // Root reads every file: the tool is run as an ordinary user then.
        if (::geteuid() == 0)
        {
            if (! juce::File ("/usr/bin/setpriv").existsAsFile())
                GTEST_SKIP() << "running as root without setpriv";

            // setpriv takes its own options first, then the program and its arguments. Clearing
            // the groups matters because the process would otherwise keep root's supplementary
            // groups.
            juce::StringArray asNobody { "--reuid=65534", "--regid=65534", "--clear-groups", MAPORA_CLI_PATH };
            asNobody.addArray (arguments);
            arguments = asNobody;
        }

        const auto run = ::geteuid() == 0 ? runProgram ("/usr/bin/setpriv", arguments, folder) : mapora (arguments, folder);
        EXPECT_EQ (run.status, 1);
        // The message shows the full path although the argument was relative.
        EXPECT_EQ (run.err, "Cannot read the firmware file " + firmware.getFullPathName());
       #endif
    }

    // In a folder the user may write, a map the user may not write could still be renamed over.
    // It stays exactly as it was, owner and mode included, and nothing is left beside it.
    TEST_F (OutsideInput, AMapTheUserMayNotWriteIsNeverReplaced)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "file modes and another user are made here with POSIX calls";
       #else
        const auto theirs = folder.getChildFile ("theirs.mapora");
        ASSERT_TRUE (map.copyFileTo (theirs));
        const auto asRoot = ::geteuid() == 0;
        juce::StringArray arguments { "edit", "m.mapora", "--control", "5", "--type", "2", "--output", "theirs.mapora" };

        // Root may write anything: the tool runs as nobody in a folder of nobody's, and the map
        // stays root's. An ordinary user's own read-only map shows the same.
        if (asRoot)
        {
            if (! juce::File ("/usr/bin/setpriv").existsAsFile())
                GTEST_SKIP() << "running as root without setpriv";

            // Renaming over a file needs write permission on the folder, not on the file. Owning
            // the folder gives nobody that permission, while root's 0644 map stays readable but
            // not writable, so a replacement by rename would be possible.
            ASSERT_EQ (::chown (folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);
            ASSERT_EQ (::chmod (theirs.getFullPathName().toRawUTF8(), 0644), 0);
            juce::StringArray asNobody { "--reuid=65534", "--regid=65534", "--clear-groups", MAPORA_CLI_PATH };
            asNobody.addArray (arguments);
            arguments = asNobody;
        }
        else
        {
            ASSERT_EQ (::chmod (theirs.getFullPathName().toRawUTF8(), 0444), 0);
        }

        // Taken after the changes of owner and mode above, which would otherwise show up as
        // differences.
        struct stat before {};
        ASSERT_EQ (::stat (theirs.getFullPathName().toRawUTF8(), &before), 0);
        const auto bytesBefore = bytesOf (theirs);
        // Counts every entry directly in the folder, so a temporary file left behind raises the
        // number.
        const auto contentsBefore = folder.findChildFiles (juce::File::findFilesAndDirectories, false).size();

        const auto run = asRoot ? runProgram ("/usr/bin/setpriv", arguments, folder) : mapora (arguments, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Failed to write mapping file");

        struct stat after {};
        ASSERT_EQ (::stat (theirs.getFullPathName().toRawUTF8(), &after), 0);
        // A file renamed into place brings its own inode, which shows a replacement even if the
        // bytes are equal.
        EXPECT_EQ (after.st_ino, before.st_ino) << "the file must not be replaced";
        EXPECT_EQ (after.st_uid, before.st_uid);
        EXPECT_EQ (after.st_mode, before.st_mode);
        EXPECT_TRUE (bytesOf (theirs) == bytesBefore);
        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), contentsBefore);
       #endif
    }

    TEST_F (OutsideInput, OutputThatCannotBeWrittenIsAFailure)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "a full standard output is made here with /dev/full";
       #else
        const auto errFile = folder.getChildFile ("err.txt");
        juce::ChildProcess process;
        // A shell is needed to send standard output to /dev/full, where each write fails as on a
        // full disk. With exec the tool takes the shell's place, so the exit code read below is
        // the tool's own.
        ASSERT_TRUE (process.start (juce::StringArray { "/bin/sh", "-c",
            "exec " + shellQuoted (MAPORA_CLI_PATH) + " stream --protocol mackie >/dev/full 2>" + shellQuoted (errFile.getFullPathName()) }));
        ASSERT_TRUE (process.waitForProcessToFinish (60000));
        EXPECT_EQ (process.getExitCode(), 1u);
        EXPECT_TRUE (errFile.loadFileAsString().contains ("could not write to standard output"));
       #endif
    }

    TEST_F (OutsideInput, RepeatedOptionsAreMistakesAndDoubleDashEndsTheOptions)
    {
        // A file whose name looks like an option can only be reached after "--".
        ASSERT_TRUE (map.copyFileTo (folder.getChildFile ("--odd.mapora")));

        struct Case { juce::StringArray arguments; int status; };
        // Even --simulate, which takes no value, may not be given twice. "show --" fails because
        // no map follows. "--odd.mapora" alone is taken for an option and gives 2, but after "--"
        // it is a file name and gives 0.
        const Case cases[] {
            { { "send", "m.mapora", "--port", "Tarvik Zelvix MIDI", "--port", "Other", "--simulate" }, 2 },
            { { "stream", "--protocol", "mackie", "--protocol", "logic" }, 2 },
            { { "ports", "--simulate", "--simulate" }, 2 },
            { { "show", "--" }, 2 },
            { { "show", "--odd.mapora" }, 2 },
            { { "show", "--", "--odd.mapora" }, 0 },
            { { "stream", "--", "m.mapora" }, 0 },
        };

        for (const auto& c : cases)
            EXPECT_EQ (mapora (c.arguments, folder).status, c.status) << c.arguments.joinIntoString (" ");
    }

    TEST_F (OutsideInput, ShowPrintsOneRowPerControlWhateverTheFileHolds)
    {
        auto text = map.loadFileAsString();
        // &#10; and &#9; are XML character references for a newline and a tab. Printed raw, they
        // would break the first control's row in two and add columns, making a false row that
        // starts with 99.
        text = text.replaceFirstOccurrenceOf ("kind=\"button\"", "kind=\"x&#10;99&#9;forged\"")
                   .replaceFirstOccurrenceOf ("type=\"note\"", "type=\"a&#10;b\\c\"");
        ASSERT_TRUE (map.replaceWithText (text));

        const auto run = mapora ({ "show", "m.mapora" }, folder);
        ASSERT_EQ (run.status, 0) << run.err;
        const auto rows = linesOf (run.out);
        // Three lines come before the table, then one row for each of the 87 controls, so control
        // 1 is rows[3].
        ASSERT_EQ (rows.size(), 3 + 87);
        EXPECT_EQ (rows[1], "# 1 missing or unreadable value was filled in (Channel 1, layer 1)") << "a type that is no type reads as a note";
        EXPECT_TRUE (rows[3].startsWith ("1\tbutton\t")) << rows[3];

        // Eight fields mean seven tabs. A tab let through from the file would make nine.
        for (int i = 3; i < rows.size(); ++i)
            EXPECT_EQ (juce::StringArray::fromTokens (rows[i], "\t", {}).size(), 8) << rows[i];
    }
}
