// The maps kept when the program must end without asking (its window destroyed from outside),
// and the note that tells the next start about them, once.
#include <gtest/gtest.h>
#include "editor/session/RecoveredMaps.h"
#include "model/Controls.h"
#include "model/MappingIds.h"
#include "editor/session/FreshSession.h"
#include "shell/PrivateFiles.h"
#include "support/TempFolder.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    // The places as the program has them, all inside a test's own folder: the folder beside the
    // settings, then the two private fallbacks.
    struct Places
    {
        TempFolder top;
        juce::File settings = top.file ("settings");
        juce::File dataFallback = top.file ("data/zelvix-mapora/Recovered");
        juce::File lastFallback = top.file ("tmp/zelvix-mapora/Recovered");
        juce::Array<recovery::Place> places { recovery::Place { recovery::folderIn (settings), false },
                                              recovery::Place { dataFallback, true },
                                              recovery::Place { lastFallback, true } };

        Places()  { settings.createDirectory(); }
    };

    int valueOfControl1 (const juce::File& map)
    {
        OrvPlus loaded;
        return loaded.loadMapping (map).wasOk() ? intProperty (getControl (loaded.getCurrentMap(), 1), MappingIds::value) : -1;
    }

    // An editor whose User Define (MCP) map has control 1 on note `number`, unsaved.
    juce::Array<juce::File> keepEditedMcpMap (int number, const juce::Array<recovery::Place>& places)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 1, number);
        return recovery::keepUnsavedMaps (session, places);
    }

    TEST (RecoveredMaps, EachUnsavedMapIsKeptAsAMappingFileAndNotedOnce)
    {
        Places at;
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        session.choose (ValueListId::number, 2, 7);
        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 1, 60);
        session.chooseProtocol (Protocol::logic);

        const auto kept = recovery::keepUnsavedMaps (session, at.places);

        ASSERT_EQ (kept.size(), 2);
        EXPECT_EQ (kept[0], recovery::folderIn (at.settings).getChildFile ("User Define (MCP).mapora"));
        EXPECT_EQ (kept[1], recovery::folderIn (at.settings).getChildFile ("User Define (HUI).mapora"));
        EXPECT_EQ (session.model().getProtocol(), Protocol::logic) << "the current map stays current";
        EXPECT_FALSE (at.dataFallback.exists()) << "no fallback is made while the first place takes the maps";

        // Each is an ordinary mapping file with the edit in it, and nothing is left beside them
        // but the note.
        OrvPlus loaded;
        ASSERT_TRUE (loaded.loadMapping (kept[0]).wasOk());
        EXPECT_EQ (loaded.getProtocol(), Protocol::usrdefMcp);
        EXPECT_EQ (valueOfControl1 (kept[0]), 60);
        EXPECT_EQ (recovery::folderIn (at.settings).findChildFiles (juce::File::findFiles, false, ".*").size(), 0);

        const auto notice = recovery::takeNotice (at.places);
        EXPECT_EQ (notice, juce::StringArray (kept[0].getFullPathName(), kept[1].getFullPathName()));
        EXPECT_TRUE (recovery::takeNotice (at.places).isEmpty()) << "told once";
        EXPECT_TRUE (kept[0].existsAsFile()) << "the maps stay after the note has been read";

        const auto text = recovery::noticeText (notice);
        EXPECT_TRUE (text.contains (kept[0].getFullPathName()) && text.contains (kept[1].getFullPathName()));
    }

    TEST (RecoveredMaps, NothingUnsavedKeepsNothingAndNotesNothing)
    {
        Places at;
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);

        EXPECT_TRUE (recovery::keepUnsavedMaps (session, at.places).isEmpty());
        EXPECT_FALSE (recovery::folderIn (at.settings).exists());
        EXPECT_TRUE (recovery::takeNotice (at.places).isEmpty());
    }

    // A second end before anyone looked at the first one's map: both are kept, under names of
    // their own, and the next start names both.
    TEST (RecoveredMaps, ASecondRecoveryOfTheSameMapKeepsTheFirst)
    {
        Places at;
        const auto first = keepEditedMcpMap (60, at.places);
        const auto second = keepEditedMcpMap (61, at.places);
        const auto third = keepEditedMcpMap (62, at.places);

        ASSERT_EQ (first.size(), 1);
        ASSERT_EQ (second.size(), 1);
        ASSERT_EQ (third.size(), 1);
        EXPECT_EQ (second[0].getFileName(), "User Define (MCP) 2.mapora");
        EXPECT_EQ (third[0].getFileName(), "User Define (MCP) 3.mapora");
        EXPECT_EQ (valueOfControl1 (first[0]), 60) << "the first recovery was replaced";
        EXPECT_EQ (valueOfControl1 (second[0]), 61);
        EXPECT_EQ (valueOfControl1 (third[0]), 62);

        EXPECT_EQ (recovery::takeNotice (at.places),
                   juce::StringArray (first[0].getFullPathName(), second[0].getFullPathName(), third[0].getFullPathName()));
    }

    // "Recovered" in the settings folder is a file, not a folder: the map goes to the private
    // fallback, the file stays as it was, and the next start names the map where it is. When the
    // fallback cannot be made either, the last one takes it.
    TEST (RecoveredMaps, WhenTheFolderCannotBeMadeTheMapGoesToAPrivateFallback)
    {
        Places at;
        const auto inTheWay = recovery::folderIn (at.settings);
        ASSERT_TRUE (inTheWay.replaceWithText ("not a folder"));

        const auto kept = keepEditedMcpMap (60, at.places);

        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (kept[0], at.dataFallback.getChildFile ("User Define (MCP).mapora"));
        EXPECT_EQ (valueOfControl1 (kept[0]), 60);
        EXPECT_EQ (inTheWay.loadFileAsString(), "not a folder");
        EXPECT_TRUE (privatefiles::isPrivate (at.dataFallback) && privatefiles::isPrivate (at.dataFallback.getParentDirectory()));

        // The data folder blocked too (a file where its folder would go).
        ASSERT_TRUE (at.top.file ("data").deleteRecursively());
        ASSERT_TRUE (at.top.file ("data").replaceWithText ("not a folder either"));
        const auto last = keepEditedMcpMap (61, at.places);
        ASSERT_EQ (last.size(), 1);
        EXPECT_EQ (last[0], at.lastFallback.getChildFile ("User Define (MCP).mapora"));
        EXPECT_EQ (valueOfControl1 (last[0]), 61);

        const auto notice = recovery::takeNotice (at.places);
        EXPECT_EQ (notice, juce::StringArray (last[0].getFullPathName())) << "the note of the first end went with its folder";
        EXPECT_TRUE (recovery::noticeText (notice).contains (last[0].getFullPathName()));
    }

   #if ! JUCE_WINDOWS
    // The places the program itself uses: a fallback in the user's data folder and one in the
    // temporary folder, both private, and the next start looks in each.
    TEST (RecoveredMaps, TheProgramsFallbackIsPrivateInTheUsersDataFolder)
    {
        TempFolder top;
        const auto settings = top.file ("settings");
        ASSERT_TRUE (settings.createDirectory().wasOk());
        ASSERT_TRUE (recovery::folderIn (settings).replaceWithText ("not a folder"));
        const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        ::setenv ("XDG_DATA_HOME", top.file ("data").getFullPathName().toRawUTF8(), 1);

        const auto places = recovery::placesFor (settings);
        ASSERT_EQ (places.size(), 3);
        EXPECT_EQ (places[0].folder, recovery::folderIn (settings));
        EXPECT_EQ (places[1].folder, top.file ("data/zelvix-mapora/Recovered"));
        EXPECT_EQ (places[2].folder, privatefiles::temporaryFolder().getChildFile ("Recovered"));
        EXPECT_TRUE (places[1].mustBePrivate && places[2].mustBePrivate);

        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 1, 60);
        const auto kept = recovery::keepUnsavedMaps (session, settings);
        const auto notice = recovery::takeNotice (settings);

        if (previous.isEmpty())
            ::unsetenv ("XDG_DATA_HOME");
        else
            ::setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);

        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (kept[0], top.file ("data/zelvix-mapora/Recovered/User Define (MCP).mapora"));
        EXPECT_EQ (notice, juce::StringArray (kept[0].getFullPathName()));

        struct stat info {};
        ASSERT_EQ (::stat (top.file ("data/zelvix-mapora").getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0700u);
    }

    // A fallback folder another user could have written to is not believed: its notes are not read.
    TEST (RecoveredMaps, ANoteInAFallbackOthersCanWriteIsNotRead)
    {
        Places at;
        ASSERT_TRUE (at.dataFallback.createDirectory().wasOk());
        ASSERT_EQ (::chmod (at.dataFallback.getParentDirectory().getFullPathName().toRawUTF8(), 0777), 0);
        at.dataFallback.getChildFile ("recovered-1.txt").replaceWithText ("/somewhere/planted.mapora\n");

        EXPECT_TRUE (recovery::takeNotice (at.places).isEmpty());
        EXPECT_TRUE (at.dataFallback.getChildFile ("recovered-1.txt").existsAsFile());
    }
   #endif
}
