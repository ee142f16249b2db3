// How a file is given new contents: through symbolic links to the file they name, under a
// temporary name that no "*.mapora" pattern takes for a map, even when the save is killed, and,
// for a file that must be new, under a name nobody else can take at the same moment.
#include <gtest/gtest.h>
#include "shell/LocalFiles.h"
#include "support/TempFolder.h"
#include <thread>

#if ! JUCE_WINDOWS
 #include <csignal>
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace
{
    bool replaceWithText (const juce::File& file, const juce::String& text)
    {
        return replaceFileContents (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Every name in the folder (and its subfolders) that a "*.mapora" chooser shows as a map.
    juce::StringArray namesShownAsMaps (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
            if (entry.getFile().getFileName().matchesWildcard ("*.mapora", true))
                names.add (entry.getFile().getRelativePathFrom (folder));

        names.sort (false);
        return names;
    }

   #if ! JUCE_WINDOWS
    juce::String linkText (const juce::File& link)
    {
        char named[4096] {};
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), named, sizeof (named) - 1);
        return length > 0 ? juce::String::fromUTF8 (named, (int) length) : juce::String();
    }

    bool isLink (const juce::File& file)
    {
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
    }

    void makeLink (const juce::File& folder, const juce::String& name, const juce::String& named)
    {
        ASSERT_EQ (::symlink (named.toRawUTF8(), folder.getChildFile (name).getFullPathName().toRawUTF8()), 0) << name;
    }

    // Each saves through `saved` in a folder laid out as: real/target.mapora (mode 0640) and
    // real/deeper/, with the links of the case made in the top folder.
    struct LinkCase
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links;   // name in the top folder, what it names
        const char* saved;                                         // the name saved to
        const char* written;                                       // the file given the new text, from the top
    };

    TEST (SaveThroughLink, TheFileTheLinkNamesIsWrittenAndTheLinkStays)
    {
        const std::vector<LinkCase> cases {
            { "a relative link", { { "link.mapora", "real/target.mapora" } }, "link.mapora", "real/target.mapora" },
            { "an absolute link", { { "link.mapora", "@/real/target.mapora" } }, "link.mapora", "real/target.mapora" },
            { "a chain of links", { { "first.mapora", "second.mapora" }, { "second.mapora", "real/../third.mapora" },
                                    { "third.mapora", "@/real/target.mapora" } }, "first.mapora", "real/target.mapora" },
            // The system takes "up/.." as the folder above the one "up" names (real), not as the
            // top folder, as text would.
            { "a link through a folder link and ..", { { "up", "real/deeper" }, { "link.mapora", "up/../target.mapora" } },
              "link.mapora", "real/target.mapora" },
            { "a dangling link: the file it names is made", { { "link.mapora", "real/new.mapora" } }, "link.mapora", "real/new.mapora" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            TempFolder top;
            ASSERT_TRUE (top.file ("real/deeper").createDirectory().wasOk());
            const auto target = top.write ("real/target.mapora", "old");
            ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);

            for (const auto& [name, named] : c.links)
                makeLink (top.get(), name, juce::String (named).replace ("@", top.get().getFullPathName()));

            ASSERT_TRUE (replaceWithText (top.file (c.saved), "new"));

            for (const auto& [name, named] : c.links)
            {
                EXPECT_TRUE (isLink (top.file (name))) << name << " is no longer a link";
                EXPECT_EQ (linkText (top.file (name)), juce::String (named).replace ("@", top.get().getFullPathName()));
            }

            const auto written = top.file (c.written);
            EXPECT_EQ (written.loadFileAsString(), "new");

            if (written == target)
            {
                struct stat info {};
                ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
                EXPECT_EQ (info.st_mode & 0777, 0640u) << "the target keeps its mode";
            }
            else
            {
                EXPECT_EQ (target.loadFileAsString(), "old");
            }

            // Nothing but what the case made is left in either folder.
            EXPECT_TRUE (top.file ("real").findChildFiles (juce::File::findFiles, false, ".*").isEmpty())
                << top.file ("real").findChildFiles (juce::File::findFiles, false, ".*")[0].getFileName();
            EXPECT_EQ (top.get().findChildFiles (juce::File::findFilesAndDirectories, false).size(), (int) c.links.size() + 1);
        }
    }

    TEST (SaveThroughLink, LinksThatLeadNowhereWriteNothing)
    {
        TempFolder top;
        makeLink (top.get(), "loop.mapora", "loop.mapora");
        makeLink (top.get(), "a.mapora", "b.mapora");
        makeLink (top.get(), "b.mapora", "a.mapora");
        makeLink (top.get(), "missing-folder.mapora", "no/such/folder/m.mapora");

        for (const char* name : { "loop.mapora", "a.mapora", "missing-folder.mapora" })
            EXPECT_FALSE (replaceWithText (top.file (name), "new")) << name;

        EXPECT_EQ (top.contents(), juce::StringArray ({ "a.mapora", "b.mapora", "loop.mapora", "missing-folder.mapora" }));
        EXPECT_FALSE (top.file ("no").exists());
    }

    // In a folder everyone may write to and only owners may delete from (/tmp), a link another
    // user made is not followed: it could name any of the user's files.
    TEST (SaveThroughLink, ALinkAnotherUserLeftInASharedFolderIsNotFollowed)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a link of another user's is made with lchown, which needs root";

        TempFolder top;
        const auto shared = top.file ("shared");
        ASSERT_TRUE (shared.createDirectory().wasOk());
        ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 01777), 0);
        const auto mine = top.write ("mine.mapora", "old");
        makeLink (shared, "theirs.mapora", mine.getFullPathName());
        makeLink (shared, "own.mapora", mine.getFullPathName());
        ASSERT_EQ (::lchown (shared.getChildFile ("theirs.mapora").getFullPathName().toRawUTF8(), 65534, 65534), 0);

        EXPECT_FALSE (replaceWithText (shared.getChildFile ("theirs.mapora"), "theirs"));
        EXPECT_EQ (mine.loadFileAsString(), "old");

        EXPECT_TRUE (replaceWithText (shared.getChildFile ("own.mapora"), "own")) << "the user's own link is followed";
        EXPECT_EQ (mine.loadFileAsString(), "own");
    }
   #endif

    // While the new contents wait to be renamed into place, the file has its old ones, and the
    // temporary sits beside it under a hidden name that is not a map's.
    TEST (SaveTemporary, IsHiddenBesideTheFileAndNeverNamedAsAMap)
    {
        TempFolder folder;
        const auto map = folder.write ("My Map.mapora", "old");
        juce::Array<juce::File> seen;
        juce::StringArray contentsMeanwhile;

        setReplacementWrittenHook ([&] (const juce::File& temporary)
        {
            seen.add (temporary);
            contentsMeanwhile.add (map.loadFileAsString());
        });

        const auto replaced = replaceWithText (map, "new");
        const auto created = replaceWithText (folder.file ("New.mapora"), "fresh");
        setReplacementWrittenHook (nullptr);

        ASSERT_TRUE (replaced && created);
        ASSERT_EQ (seen.size(), 2);

        for (const auto& temporary : seen)
        {
            SCOPED_TRACE (temporary.getFileName());
            EXPECT_EQ (temporary.getParentDirectory(), folder.get());
            EXPECT_TRUE (temporary.getFileName().startsWithChar ('.'));
            EXPECT_TRUE (temporary.getFileName().endsWith (temporaryExtension));
            EXPECT_FALSE (temporary.getFileName().matchesWildcard ("*.mapora", true));
            EXPECT_FALSE (temporary.exists()) << "renamed into place";
        }

        EXPECT_EQ (contentsMeanwhile[0], "old");
        EXPECT_EQ (map.loadFileAsString(), "new");
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "My Map.mapora", "New.mapora" }));
    }

   #if ! JUCE_WINDOWS
    // A save killed between writing and renaming, as SIGKILL may end it: the map is as it was,
    // and what is left beside it is nothing a "*.mapora" chooser shows.
    TEST (SaveTemporary, ASaveKilledMidwayLeavesNothingThatLooksLikeAMap)
    {
        TempFolder folder;
        const auto map = folder.write ("m.mapora", "old");

        for (int save = 0; save < 3; ++save)
        {
            const auto child = ::fork();
            ASSERT_GE (child, 0);

            if (child == 0)
            {
                setReplacementWrittenHook ([] (const juce::File&) { ::raise (SIGKILL); });
                replaceWithText (map, "new");
                ::_exit (0);
            }

            int status = 0;
            ASSERT_EQ (::waitpid (child, &status, 0), child);
            ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL) << "the save was not killed midway";
        }

        EXPECT_EQ (namesShownAsMaps (folder.get()), juce::StringArray ({ "m.mapora" }));
        EXPECT_EQ (map.loadFileAsString(), "old");

        const auto left = folder.get().findChildFiles (juce::File::findFiles, false, ".*");
        EXPECT_EQ (left.size(), 3) << "each killed save leaves its temporary";

        for (const auto& file : left)
            EXPECT_FALSE (file.getFileName().matchesWildcard ("*.mapora", true)) << file.getFileName();
    }
   #endif

    // Many writers after the same names at once, as two editors ending together are: every file
    // gets a name of its own, and none is replaced.
    TEST (NewName, EveryFileGetsANameOfItsOwnAndNoneIsReplaced)
    {
        TempFolder folder;
        constexpr int writers = 6, filesEach = 15;
        std::vector<std::thread> threads;

        for (int w = 0; w < writers; ++w)
            threads.emplace_back ([&folder, w]
            {
                for (int f = 0; f < filesEach; ++f)
                {
                    const auto text = juce::String (w) + ":" + juce::String (f);
                    const auto written = folder.file (".w" + text.replace (":", "-") + ".tmp");

                    if (! replaceWithText (written, text))
                        return;

                    for (int copy = 1; copy <= writers * filesEach; ++copy)
                    {
                        const auto name = copy == 1 ? juce::String ("m.mapora") : "m " + juce::String (copy) + ".mapora";

                        if (moveToNewName (written, folder.file (name)) != NewName::taken)
                            break;
                    }
                }
            });

        for (auto& t : threads)
            t.join();

        juce::StringArray texts;

        for (const auto& file : folder.get().findChildFiles (juce::File::findFiles, false, "*"))
        {
            EXPECT_TRUE (file.getFileName().matchesWildcard ("m*.mapora", true)) << file.getFileName() << " was left";
            texts.add (file.loadFileAsString());
        }

        texts.sort (false);
        juce::StringArray expected;

        for (int w = 0; w < writers; ++w)
            for (int f = 0; f < filesEach; ++f)
                expected.add (juce::String (w) + ":" + juce::String (f));

        expected.sort (false);
        EXPECT_EQ (texts, expected) << "every file once, none lost to another";
    }

    TEST (NewName, ATakenNameIsLeftAsItIs)
    {
        TempFolder folder;
        const auto there = folder.write ("m.mapora", "there");
        const auto fresh = folder.write (".fresh.tmp", "fresh");

        EXPECT_EQ (moveToNewName (fresh, there), NewName::taken);
        EXPECT_EQ (there.loadFileAsString(), "there");
        EXPECT_EQ (fresh.loadFileAsString(), "fresh");

       #if ! JUCE_WINDOWS
        // A link there, even one that names nothing, takes the name: it is never followed.
        makeLink (folder.get(), "dangling.mapora", "nowhere.mapora");
        EXPECT_EQ (moveToNewName (fresh, folder.file ("dangling.mapora")), NewName::taken);
        EXPECT_FALSE (folder.file ("nowhere.mapora").exists());
       #endif

        EXPECT_EQ (moveToNewName (fresh, folder.file ("m 2.mapora")), NewName::made);
        EXPECT_EQ (folder.file ("m 2.mapora").loadFileAsString(), "fresh");
        EXPECT_FALSE (fresh.exists());
    }
}
