// The maps kept when the program must end without asking (its window destroyed from outside),
// and the note that tells the next start about them, once.
#include <gtest/gtest.h>
#include "editor/session/RecoveredMaps.h"
#include "model/Controls.h"
#include "model/MappingIds.h"
#include "editor/session/FreshSession.h"
#include "support/TempFolder.h"

namespace
{
    // Edits two user maps, leaves both for a third and has them kept, then reads back the files
    // and the note. The MCP map comes first in the result though the HUI map was edited first, so
    // the order is not that of the edits.
    TEST (RecoveredMaps, EachUnsavedMapIsKeptAsAMappingFileAndNotedOnce)
    {
        TempFolder settings;
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        session.choose (ValueListId::number, 2, 7);
        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 1, 60);
        // Neither edited map is current any more when they are kept, so unsaved changes must be
        // found in maps other than the current one.
        session.chooseProtocol (Protocol::logic);

        const auto kept = recovery::keepUnsavedMaps (session, settings.get());

        // ASSERT, because the lines below index into `kept`.
        ASSERT_EQ (kept.size(), 2);
        EXPECT_EQ (kept[0], recovery::folderIn (settings.get()).getChildFile ("User Define (MCP).mapora"));
        EXPECT_EQ (kept[1], recovery::folderIn (settings.get()).getChildFile ("User Define (HUI).mapora"));
        EXPECT_EQ (session.model().getProtocol(), Protocol::logic) << "the current map stays current";

        // Each is an ordinary mapping file with the edit in it.
        OrvPlus loaded;
        // Loaded into a separate model, so the value 60 can only come from the file.
        ASSERT_TRUE (loaded.loadMapping (kept[0]).wasOk());
        EXPECT_EQ (loaded.getProtocol(), Protocol::usrdefMcp);
        EXPECT_EQ (intProperty (getControl (loaded.getCurrentMap(), 1), MappingIds::value), 60);

        const auto notice = recovery::takeNotice (settings.get());
        EXPECT_EQ (notice, juce::StringArray (kept[0].getFullPathName(), kept[1].getFullPathName()));
        // The first call used up the note; a second start would hear nothing.
        EXPECT_TRUE (recovery::takeNotice (settings.get()).isEmpty()) << "told once";
        EXPECT_TRUE (kept[0].existsAsFile()) << "the maps stay after the note has been read";

        const auto text = recovery::noticeText (notice);
        EXPECT_TRUE (text.contains (kept[0].getFullPathName()) && text.contains (kept[1].getFullPathName()));
    }

    TEST (RecoveredMaps, NothingUnsavedKeepsNothingAndNotesNothing)
    {
        TempFolder settings;
        FreshSession session;
        // Choosing a map is not an edit, so there is nothing to keep and not even the folder is
        // made.
        session.chooseProtocol (Protocol::usrdefMcp);

        EXPECT_TRUE (recovery::keepUnsavedMaps (session, settings.get()).isEmpty());
        EXPECT_FALSE (recovery::folderIn (settings.get()).exists());
        EXPECT_TRUE (recovery::takeNotice (settings.get()).isEmpty());
    }
}
