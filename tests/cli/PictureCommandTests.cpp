// `mapora render` and `mapora sheet` as a user runs them: the images' sizes, no display needed,
// the map's own texts on the page, and outputs that would destroy something refused with
// nothing touched. What the pictures show is read back by the OCR test (picture_ocr_test.sh).
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/MaporaProcess.h"
#include "support/SilentDisplay.h"
#include <cstring>
#include <thread>
#include <vector>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#if JUCE_LINUX
 #include <sched.h>
 #include <cerrno>
#endif

namespace
{
    class PictureCommands : public ::testing::Test
    {
    protected:
        juce::TemporaryFile folderName;
        // The members are initialised in order of declaration: folder needs folderName, and map
        // needs folder.
        juce::File folder = folderName.getFile();
        juce::File map = folder.getChildFile ("daw.mapora");

        void SetUp() override
        {
            ASSERT_TRUE (folder.createDirectory());
            // The editor saves the map, so these tests draw from a file in the real format and the
            // commands have no reason to refuse it.
            FreshSession editor;
            editor.chooseProtocol (Protocol::usrdefHui);
            ASSERT_TRUE (editor.model().saveMapping (map).wasOk());
        }

        void TearDown() override { folder.deleteRecursively(); }

        static juce::MemoryBlock bytesOf (const juce::File& f)
        {
            juce::MemoryBlock b;
            f.loadFileAsData (b);
            return b;
        }

        // Width and height from a PNG's header, or (0, 0) when the file is no PNG.
        static std::pair<int, int> pngSize (const juce::File& f)
        {
            // A PNG starts with an 8-byte signature, then a chunk length in bytes 8-11, the type
            // "IHDR" in 12-15, the width in 16-19 and the height in 20-23.
            const auto b = bytesOf (f);
            const auto* p = static_cast<const uint8_t*> (b.getData());
            static const uint8_t signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

            // The size is checked first because || stops at the first true part: an empty or short
            // file never reaches the memcmp calls, which would read past its end.
            if (b.getSize() < 24 || memcmp (p, signature, 8) != 0 || memcmp (p + 12, "IHDR", 4) != 0)
                return { 0, 0 };

            // PNG numbers are stored with the highest byte first. A width of 1402 is 00 00 05 7A,
            // which gives 5 * 256 + 122.
            const auto be32 = [p] (int at) { return (p[at] << 24) | (p[at + 1] << 16) | (p[at + 2] << 8) | p[at + 3]; };
            return { be32 (16), be32 (20) };
        }

       #if JUCE_LINUX
        // Both picture commands run with DISPLAY set to each of `displays`, and once more with
        // DISPLAY unset when `alsoUnset`; `timeout` gives each run a limit far beyond the second or
        // so it takes, even in a sanitizer build on a busy machine.
        struct DisplayRun
        {
            juce::String command, display;
            ::Run run;
            std::pair<int, int> size;
        };

        static constexpr int pictureLimitSeconds = 30;

        std::vector<DisplayRun> runUnderDisplays (const juce::StringArray& displays, bool alsoUnset) const
        {
            std::vector<DisplayRun> runs;

            for (const auto* command : { "render", "sheet" })
            {
                for (int i = 0; i < displays.size() + (alsoUnset ? 1 : 0); ++i)
                {
                    const bool unset = i == displays.size();
                    const auto output = folder.getChildFile ("out.png");
                    output.deleteFile();
                    juce::StringArray arguments { unset ? "-u" : "DISPLAY=" + displays[i] };

                    if (unset)
                        arguments.add ("DISPLAY");

                    arguments.addArray ({ "timeout", "-k", "5", juce::String (pictureLimitSeconds), MAPORA_CLI_PATH,
                                          command, "daw.mapora", "--output", "out.png" });
                    const auto run = runProgram ("/usr/bin/env", arguments, folder);
                    runs.push_back ({ command, unset ? "unset" : "\"" + displays[i] + "\"", run, pngSize (output) });

                    // Once one run waited out its limit, the others would only wait as long.
                    if (run.status == 124 || run.status == 137)
                        return runs;
                }
            }

            return runs;
        }

        void expectPictures (const std::vector<DisplayRun>& runs) const
        {
            for (const auto& r : runs)
            {
                SCOPED_TRACE (r.command + " with DISPLAY " + r.display);
                const bool render = r.command == "render";
                const auto size = render ? std::make_pair (1402, 1000) : std::make_pair (1240, 1754);

                EXPECT_NE (r.run.status, 124) << "still waiting for the display after " << pictureLimitSeconds << " s";
                EXPECT_EQ (r.run.status, 0) << r.run.err;
                EXPECT_EQ (r.run.out.trim().toStdString(), ("Wrote " + folder.getChildFile ("out.png").getFullPathName() + " ("
                                                             + juce::String (size.first) + " x " + juce::String (size.second) + ")").toStdString());
                EXPECT_EQ (r.size, size);
            }
        }
       #endif
    };

    TEST_F (PictureCommands, ImagesHaveTheSurfacesAndThePagesSizeTimesTheScale)
    {
        struct Case { juce::StringArray arguments; int width, height; };
        // The surface measures 701 x 500 and the page 620 x 877 at scale 1. Without --scale the
        // factor is 2, so the first case gives 1402 x 1000. Layer, bank and jog mode change what
        // is drawn but not the size. The last output has no extension and must still be a PNG.
        const Case cases[] {
            { { "render", "--protocol", "mackie", "--output", "a.png" }, 1402, 1000 },
            { { "render", "daw.mapora", "--output", "a.png", "--scale", "1", "--layer", "5", "--bank", "upper", "--jog-mode", "4" }, 701, 500 },
            { { "render", "--protocol", "pro-tools", "--output", "a.png", "--scale", "3", "--jog-mode", "0" }, 2103, 1500 },
            { { "sheet", "--protocol", "logic", "--output", "a.png" }, 1240, 1754 },
            { { "sheet", "daw.mapora", "--output", "a.png", "--scale", "1" }, 620, 877 },
            { { "sheet", "daw.mapora", "--output", "a", "--scale", "4" }, 2480, 3508 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.arguments.joinIntoString (" "));
            // The file name is the argument after --output, so the table need not repeat it. In
            // the first case --output is at index 3 and the name at 4.
            const auto output = folder.getChildFile (c.arguments[c.arguments.indexOf ("--output") + 1]);
            // Most cases write the same name. Without this a picture from the case before could be
            // measured in place of a new one.
            output.deleteFile();
            const auto run = mapora (c.arguments, folder);

            EXPECT_EQ (run.status, 0) << run.err;
            // Comparing with a list of one entry also demands that nothing else is printed.
            EXPECT_EQ (linesOf (run.out), juce::StringArray { "Wrote " + output.getFullPathName() + " (" + juce::String (c.width) + " x " + juce::String (c.height) + ")" });
            EXPECT_EQ (pngSize (output), std::make_pair (c.width, c.height));
        }
    }

   #if JUCE_LINUX
    // The pictures need no display, so a display that exists and never answers (a hung X server)
    // must not hold them, whatever DISPLAY names: here a free display of the machine's own.
    TEST_F (PictureCommands, NeedNoDisplayNotEvenOneThatNeverAnswers)
    {
        const SilentDisplay display (600, true);
        ASSERT_GE (display.number(), 0) << "no free display number from 600 on";

        const auto runs = runUnderDisplays ({ display.name(), display.name() + ".0" }, false);
        expectPictures (runs);
    }

    // With DISPLAY empty or unset JUCE opens display 0. Here display 0 is a silent one in a network
    // namespace of the test's own: its abstract socket, which Xlib tries before the socket file of
    // the machine's display 0, is ours, so no real display is ever touched.
    TEST_F (PictureCommands, NeedNoDisplayWhenDisplayIsEmptyAndDisplayZeroNeverAnswers)
    {
        std::vector<DisplayRun> runs;
        juce::String problem;

        // A thread of its own enters the namespace, and the processes it starts are born in it.
        std::thread inNamespace ([&]
        {
            if (::unshare (CLONE_NEWNET) != 0)
            {
                problem = "no network namespace of the test's own (" + juce::String (std::strerror (errno)) + ")";
                return;
            }

            const SilentDisplay zero (0, false);

            if (zero.number() != 0)
            {
                problem = "display 0 of the new network namespace could not be made";
                return;
            }

            runs = runUnderDisplays ({ "", ":0" }, true);
        });
        inNamespace.join();

        if (problem.isNotEmpty())
            GTEST_SKIP() << problem.toStdString() << ": needs root, as the network tests do";

        expectPictures (runs);
    }
   #endif

    TEST_F (PictureCommands, UsageErrorsAndUnloadableMapsWriteNothing)
    {
        ASSERT_TRUE (folder.getChildFile ("text.mapora").replaceWithText ("not a map"));

        struct Case { juce::StringArray arguments; const char* says; };
        const Case cases[] {
            { { "render", "daw.mapora" }, "usage: mapora render" },
            { { "sheet", "--output", "out.png" }, "usage: mapora sheet" },
            { { "sheet", "daw.mapora", "--protocol", "mackie", "--output", "out.png" }, "usage: mapora sheet" },
            { { "render", "daw.mapora", "daw.mapora", "--output", "out.png" }, "usage: mapora render" },
            { { "render", "daw.mapora", "--output", "out.png", "--scale", "5" }, "--scale takes 1-4" },
            { { "sheet", "daw.mapora", "--output", "out.png", "--scale", "0" }, "--scale takes 1-4" },
            { { "render", "daw.mapora", "--output", "out.png", "--layer", "6" }, "--layer takes 1-5" },
            { { "render", "daw.mapora", "--output", "out.png", "--jog-mode", "-1" }, "--jog-mode takes 0-4" },
            { { "render", "daw.mapora", "--output", "out.png", "--bank", "middle" }, "--bank takes lower or upper" },
            { { "sheet", "daw.mapora", "--output", "out.png", "--layer", "2" }, "unknown option --layer" },
            { { "render", "--protocol", "cubase", "--output", "out.png" }, "unknown protocol 'cubase'" },
            { { "render", "missing.mapora", "--output", "out.png" }, "Could not load mapping data" },
            { { "sheet", "text.mapora", "--output", "out.png" }, "Could not load mapping data" },
            { { "render", "daw.mapora", "--output", "out.gif" }, "--output needs a name ending in .png, .jpg or .jpeg" },
            { { "sheet", "daw.mapora", "--output", "out.png.bmp" }, "--output needs a name ending in .png, .jpg or .jpeg" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.arguments.joinIntoString (" "));
            const auto run = mapora (c.arguments, folder);
            EXPECT_EQ (run.status, 2);
            EXPECT_TRUE (run.err.contains (c.says)) << run.err;
            EXPECT_FALSE (folder.getChildFile ("out.png").exists());
            EXPECT_FALSE (folder.getChildFile ("out.gif").exists());
            EXPECT_FALSE (folder.getChildFile ("out.png.bmp").exists());
        }
    }

    // The picture is what its name says: a .jpg or .jpeg name gets a JPEG image (its first bytes
    // FF D8 FF), a .png name or one without an ending a PNG.
    TEST_F (PictureCommands, TheOutputsEndingSaysWhatItHolds)
    {
        struct Case { const char* output; bool jpeg; };
        const Case cases[] { { "x.jpg", true }, { "x.JPEG", true }, { "x.png", false }, { "x", false } };

        for (const auto* command : { "render", "sheet" })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (command) + " " + c.output);
                const auto run = mapora ({ command, "daw.mapora", "--output", c.output, "--scale", "1" }, folder);
                ASSERT_EQ (run.status, 0) << run.err;

                const auto file = folder.getChildFile (c.output);
                const auto b = bytesOf (file);
                const auto* p = static_cast<const uint8_t*> (b.getData());
                const bool isJpeg = b.getSize() > 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
                EXPECT_EQ (isJpeg, c.jpeg);
                EXPECT_EQ (pngSize (file).first, c.jpeg ? 0 : (juce::String (command) == "render" ? 701 : 620));
            }
        }
    }

   #if ! JUCE_WINDOWS
    TEST_F (PictureCommands, AnOutputThatWouldDestroySomethingIsRefused)
    {
        // The link holds the map's full path, so following it leads to the very file the command
        // reads.
        ASSERT_EQ (::symlink (map.getFullPathName().toRawUTF8(), folder.getChildFile ("link-to-map").getFullPathName().toRawUTF8()), 0);
        ASSERT_EQ (::mkfifo (folder.getChildFile ("fifo").getFullPathName().toRawUTF8(), 0600), 0);
        ASSERT_TRUE (folder.getChildFile ("empty-folder").createDirectory());
        const auto mapBytes = bytesOf (map);

        struct Case { const char* what; const char* output; const char* says; };
        // Each reason has its own message, so a case refused for the wrong reason fails as well.
        const Case cases[] {
            { "the map itself", "daw.mapora", "would replace the map it shows" },
            { "a link to the map", "link-to-map", "would replace the map it shows" },
            { "a folder", "empty-folder", "is a folder" },
            { "the empty path", "", "is a folder" },
            { "a FIFO", "fifo", "exists and is not a regular file" },
            { "a device", "/dev/null", "exists and is not a regular file" },
            { "a folder that does not exist", "no-such-folder/out.png", "its folder does not exist" },
        };

        // Both commands run over the same files without a reset, and the state is checked once
        // after all of them.
        for (const auto* command : { "render", "sheet" })
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (command) + ": " + c.what);
                const auto run = mapora ({ command, "daw.mapora", "--output", c.output }, folder);
                EXPECT_EQ (run.status, 2);
                EXPECT_TRUE (run.err.contains (c.says)) << run.err;
                EXPECT_EQ (run.out, "");
            }
        }

        struct stat info {};
        EXPECT_TRUE (bytesOf (map) == mapBytes);
        EXPECT_TRUE (folder.getChildFile ("link-to-map").isSymbolicLink());
        EXPECT_TRUE (folder.getChildFile ("empty-folder").isDirectory());
        // lstat fills info, and && keeps the mode from being read if the call failed. The next
        // check can therefore use the same variable again.
        EXPECT_TRUE (::lstat ("/dev/null", &info) == 0 && S_ISCHR (info.st_mode));
        EXPECT_TRUE (::lstat (folder.getChildFile ("fifo").getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode));
        EXPECT_FALSE (folder.getChildFile ("no-such-folder").exists());
    }

    // A disk that fills up while the picture is written (here a file-size limit, which refuses
    // the write as a full disk does): exit 1, and the picture there before is left as it was.
    TEST_F (PictureCommands, AWriteTheDiskRefusesFailsAndLeavesTheOldPicture)
    {
        const auto old = folder.getChildFile ("sheet.png");
        ASSERT_TRUE (old.replaceWithText ("the picture of yesterday"));

        // The limit is 8 blocks, far less than the picture needs. Going over it normally kills the
        // process with SIGXFSZ; the empty trap ignores the signal, and an ignored signal stays
        // ignored across exec, so the tool sees a failed write instead. The first argument after
        // the script becomes $0, here the tool's path, and the rest are passed on through "$@".
        const auto run = runProgram ("/bin/sh", { "-c", "ulimit -f 8; trap '' XFSZ; exec \"$0\" \"$@\"", MAPORA_CLI_PATH,
                                                  "sheet", "daw.mapora", "--output", "sheet.png" }, folder);

        EXPECT_EQ (run.status, 1);
        EXPECT_TRUE (run.err.contains ("Could not write the picture " + old.getFullPathName())) << run.err;
        EXPECT_EQ (old.loadFileAsString(), juce::String ("the picture of yesterday"));
        // The pattern also matches names with something added after ".png". The one file it may
        // find is the old picture itself.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.png*").size(), 1) << "no temporary file is left";
    }
   #endif
}
