// `mapora edit` saving to a symbolic link: the file the link names gets the edited map, and the
// link stays a link, as it does when a text editor saves through one.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/MaporaProcess.h"
#include "support/TempFolder.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    TEST (SaveThroughLinkCommand, EditWritesTheFileTheLinkNames)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "symbolic links are made here with POSIX calls";
       #else
        TempFolder folder;
        ASSERT_TRUE (folder.file ("maps").createDirectory().wasOk());

        FreshSession editor;
        editor.chooseProtocol (Protocol::usrdefMcp);
        ASSERT_TRUE (editor.model().saveMapping (folder.file ("m.mapora")).wasOk());
        ASSERT_TRUE (editor.model().saveMapping (folder.file ("maps/target.mapora")).wasOk());
        ASSERT_TRUE (editor.choose (ValueListId::type, 5, 1).wasOk());
        ASSERT_TRUE (editor.model().saveMapping (folder.file ("expected")).wasOk());
        const auto expected = folder.file ("expected").loadFileAsString();
        folder.file ("expected").deleteFile();

        const auto isLinkTo = [] (const juce::File& link, const char* named)
        {
            char text[4096] {};
            const auto length = ::readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
            return length > 0 && juce::String::fromUTF8 (text, (int) length) == named;
        };

        ASSERT_EQ (::symlink ("maps/target.mapora", folder.file ("link.mapora").getFullPathName().toRawUTF8()), 0);
        ASSERT_EQ (::symlink ("maps/new.mapora", folder.file ("dangling.mapora").getFullPathName().toRawUTF8()), 0);

        // Saved to the link given as --output, and to the link given as the map itself.
        for (const auto& arguments : { juce::StringArray { "edit", "m.mapora", "--control", "5", "--type", "2", "--output", "link.mapora" },
                                       juce::StringArray { "edit", "link.mapora", "--control", "5", "--type", "2" } })
        {
            SCOPED_TRACE (arguments.joinIntoString (" "));
            const auto run = mapora (arguments, folder.get());
            EXPECT_EQ (run.status, 0) << run.err;
            EXPECT_TRUE (isLinkTo (folder.file ("link.mapora"), "maps/target.mapora")) << "the link was replaced";
            EXPECT_EQ (folder.file ("maps/target.mapora").loadFileAsString(), expected);
        }

        // A link that names no file yet makes that file.
        const auto run = mapora ({ "edit", "m.mapora", "--control", "5", "--type", "2", "--output", "dangling.mapora" }, folder.get());
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_TRUE (isLinkTo (folder.file ("dangling.mapora"), "maps/new.mapora"));
        EXPECT_EQ (folder.file ("maps/new.mapora").loadFileAsString(), expected);

        EXPECT_EQ (folder.contents(), juce::StringArray ({ "dangling.mapora", "link.mapora", "m.mapora", "maps" }));
        EXPECT_EQ (folder.file ("maps").findChildFiles (juce::File::findFiles, false, "*").size(), 2) << "a temporary was left";
       #endif
    }
}
