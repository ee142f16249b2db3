#include <gtest/gtest.h>
#include "model/OrvPlus.h"
#include "support/TempFolder.h"

#if JUCE_LINUX
 #include <sched.h>
 #include <sys/mount.h>
#endif
#include <thread>

namespace
{
#if JUCE_LINUX
    // Runs `body` on a thread of its own in a private mount namespace, with a tiny tmpfs mounted
    // on `folder`: the file system is full after a few pages. The mount exists only for that
    // thread, so nothing else in the process or on the machine sees it. Returns why the
    // namespace or the mount could not be had, or an empty text.
    juce::String onTinyFileSystem (const juce::File& folder, const std::function<void()>& body)
    {
        juce::String unavailable;

        std::thread worker ([&]
        {
            if (unshare (CLONE_NEWNS) != 0)
            {
                unavailable = "no private mount namespace here";
                return;
            }

            if (mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV,
                          "size=64k,mode=0700") != 0)
            {
                unavailable = "cannot mount a small file system here";
                return;
            }

            body();
            umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
        });

        worker.join();
        return unavailable;
    }

    // Fills the file system with `filler`, then gives back `spareBytes` of it.
    void fillUpLeaving (const juce::File& filler, juce::int64 spareBytes)
    {
        {
            juce::FileOutputStream out (filler);
            const juce::MemoryBlock chunk (4096, true);

            while (out.write (chunk.getData(), chunk.getSize()) && out.getStatus().wasOk())
                out.flush();
        }

        const auto size = filler.getSize();
        juce::FileOutputStream shrink (filler);
        shrink.setPosition (juce::jmax ((juce::int64) 0, size - spareBytes));
        ASSERT_TRUE (shrink.truncate().wasOk());
    }
#endif

    // A mapping file is some ten kilobytes: on a full file system its write fails at once, with a
    // page to spare it fails part-way.
    struct FullFileSystemCase
    {
        const char* what;
        juce::int64 spareBytes;
    };

    TEST (MappingWriteFailure, AFullFileSystemKeepsThePreviousFileAndReportsTheFailure)
    {
       #if ! JUCE_LINUX
        GTEST_SKIP() << "a full file system is made with a private mount namespace, which only Linux has";
       #else
        const FullFileSystemCase cases[] = {
            { "no space left", 0 },
            { "space for part of the file", 4096 },
        };

        for (const auto& c : cases)
        {
            TempFolder folder;

            const auto skipped = onTinyFileSystem (folder.get(), [&]
            {
                SCOPED_TRACE (c.what);   // traces belong to the thread that runs the checks
                OrvPlus model;
                model.rewriteDerivedProperties (false);
                const auto file = folder.file ("map.mapora");
                ASSERT_TRUE (model.saveMapping (file).wasOk());

                juce::MemoryBlock previous;
                ASSERT_TRUE (file.loadFileAsData (previous));

                // What is saved next differs from what is on disk.
                model.selectProtocol (Protocol::logic);
                model.rewriteDerivedProperties (false);

                fillUpLeaving (folder.file ("filler"), c.spareBytes);

                EXPECT_EQ (model.saveMapping (file).getErrorMessage(), "Failed to write mapping file");

                juce::MemoryBlock after;
                ASSERT_TRUE (file.loadFileAsData (after));
                EXPECT_TRUE (after == previous) << "the previous file must stay as it was";
                EXPECT_EQ (folder.contents(), juce::StringArray ({ "filler", "map.mapora" }))
                    << "nothing may be left beside it";
            });

            if (skipped.isNotEmpty())
                GTEST_SKIP() << skipped;
        }
       #endif
    }
}
