// "Export Picture…" through the panel: Ctrl+E and the control menu save the sheet of the map in
// memory as a PNG where the chooser says; a target that would destroy something is refused in a
// box titled "Export Picture", with nothing touched.
#include <gtest/gtest.h>
#include "support/PanelHarness.h"
#include "support/TempFolder.h"
#include "surface/MapSheet.h"
#include "surface/ui/SheetPicture.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace
{
    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS. The text character is 0
    // because the shortcut types nothing.
    const juce::KeyPress exportKey ('e', juce::ModifierKeys::commandModifier, 0);

    struct ExportPicturePanel : PanelHarness
    {
        TempFolder folder;

        // A file that is missing or holds no readable picture gives a null image, which is invalid
        // and has width 0.
        juce::Image picture (const juce::File& file)   { return juce::ImageFileFormat::loadFrom (file); }

        // Compares every third pixel of every third row, about a ninth of the picture, to keep the
        // test quick. Sizes must match first, so both images can be read at the same positions.
        static bool samePixels (const juce::Image& a, const juce::Image& b)
        {
            if (a.getBounds() != b.getBounds())
                return false;

            for (int y = 0; y < a.getHeight(); y += 3)
                for (int x = 0; x < a.getWidth(); x += 3)
                    if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                        return false;

            return true;
        }
    };

    TEST_F (ExportPicturePanel, CtrlEWritesTheSheetOfTheMapInMemoryHeadedWithItsFileName)
    {
        const auto mapFile = folder.file ("daw.mapora");
        build (Protocol::usrdefMcp);
        ASSERT_TRUE (session.saveFile (mapFile).wasOk());

        // An unsaved edit after the save: the picture shows it.
        click (panel->parts().surface.channelButton (0));
        // Changes the map in memory only; the saved file keeps the old channel, so a picture drawn
        // from the file would not match below.
        choose (panel->parts().lists.getChannelBox(), 9);

        // The chooser's answer has to be set before the key is pressed. The export is expected to
        // add the extension, giving sheet.png.
        dialogs.chosenFile = folder.file ("sheet");   // typed without an extension
        press (exportKey);

        // Joining the titles checks their number and text at once: a second chooser would add
        // another part after the bar.
        EXPECT_EQ (dialogs.chooserTitles.joinIntoString ("|"), "save: Export Picture");
        EXPECT_EQ (dialogs.chooserStarts.getLast(), folder.file ("daw.png")) << "beside the map, under its name";
        EXPECT_TRUE (dialogs.warningTitles.isEmpty()) << dialogs.warningTexts.joinIntoString ("|");

        const auto written = picture (folder.file ("sheet.png"));
        ASSERT_TRUE (written.isValid());
        EXPECT_EQ (written.getWidth(), 1240);
        EXPECT_EQ (written.getHeight(), 1754);
        EXPECT_TRUE (samePixels (written, SheetPicture::draw (mapsheet::sheetOf (model, "daw.mapora"), 2)));
        // The same sheet without the name must differ, which shows that the heading reaches the
        // pixels being sampled.
        EXPECT_FALSE (samePixels (written, SheetPicture::draw (mapsheet::sheetOf (model), 2))) << "headed with the file's name";
        EXPECT_EQ (panel->parts().statusLine.getReport(), "Exported the picture to sheet.png");
        EXPECT_TRUE (mapFile.loadFileAsString().isNotEmpty());
    }

    TEST_F (ExportPicturePanel, TheMenusItemExportsAndAnExistingPictureIsReplacedOnlyWhenTheUserSaysSo)
    {
        build (Protocol::mackie);
        const auto target = folder.file ("mackie.png");
        ASSERT_TRUE (target.replaceWithText ("old"));
        dialogs.chosenFile = target;

        // The first round declines and the second accepts, with the same target and menu answer,
        // so only the user's reply decides whether the file changes.
        dialogs.answerOverwrite = false;
        click (panel->parts().surface.channelButton (0));
        // Stands in for the user's pick: it finds the item by the start of its text and returns
        // its ID. 0 is what a JUCE menu gives when it is dismissed, so a missing item would choose
        // nothing.
        dialogs.answerMenu = [] (const juce::PopupMenu& menu)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().text.startsWith ("Export Picture"))
                    return it.getItem().itemID;

            return 0;
        };
        press (juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0));
        EXPECT_EQ (dialogs.overwriteQuestions.size(), 1);
        EXPECT_EQ (target.loadFileAsString(), "old");

        dialogs.answerOverwrite = true;
        press (juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0));
        // The text "old" would load as a null image of width 0, so this width proves that the file
        // was replaced.
        EXPECT_EQ (picture (target).getWidth(), 1240);
    }

    TEST_F (ExportPicturePanel, ATargetThatWouldDestroySomethingIsRefusedInABox)
    {
        const auto mapFile = folder.file ("hui.mapora");
        build (Protocol::usrdefHui);
        ASSERT_TRUE (session.saveFile (mapFile).wasOk());
        const auto mapText = mapFile.loadFileAsString();
        ASSERT_TRUE (folder.file ("pictures.png").createDirectory().wasOk());
       #if ! JUCE_WINDOWS
        // Opening a pipe for writing normally waits for a reader, so the export has to refuse it
        // by its type, before opening it.
        ASSERT_EQ (::mkfifo (folder.file ("pipe.png").getFullPathName().toRawUTF8(), 0600), 0);
       #endif

        struct Case { juce::File chosen; const char* says; };
        // Each target fails for its own reason, and the text expected in the box tells the
        // refusals apart.
        const Case cases[] {
            { mapFile, "would replace the map it shows" },
            { folder.file ("pictures.png"), "is a folder" },
            { folder.file ("  "), "A picture needs a name that is not blank" },
            { folder.file ("gone/sheet.png"), "its folder does not exist" },
           #if ! JUCE_WINDOWS
            { folder.file ("pipe.png"), "exists and is not a regular file" },
           #endif
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.chosen.getFullPathName());
            // Emptied for each case so that the box found below belongs to this target. The
            // overwrite questions are not emptied, so their check covers the earlier cases too.
            dialogs.warningTitles.clear();
            dialogs.warningTexts.clear();
            dialogs.chosenFile = c.chosen;
            press (exportKey);
            EXPECT_EQ (dialogs.warningTitles.joinIntoString ("|"), "Export Picture");
            EXPECT_TRUE (dialogs.warningTexts.joinIntoString ("|").contains (c.says)) << dialogs.warningTexts.joinIntoString ("|");
            EXPECT_TRUE (dialogs.overwriteQuestions.isEmpty()) << "refused before anything is asked";
        }

        // The refusals must leave the disk as it was: the map's text unchanged, the folder still a
        // folder, and the missing folder not created on the way.
        EXPECT_EQ (mapFile.loadFileAsString(), mapText);
        EXPECT_TRUE (folder.file ("pictures.png").isDirectory());
        EXPECT_FALSE (folder.file ("gone").exists());
       #if ! JUCE_WINDOWS
        struct stat info {};
        // lstat looks at the entry itself without opening it, so the check cannot hang on the
        // pipe.
        EXPECT_TRUE (::lstat (folder.file ("pipe.png").getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode));
       #endif

        // Cancel in the chooser: nothing at all.
        dialogs.warningTitles.clear();
        // An empty choice stands for Cancel. The titles are cleared first because the last refused
        // target left one behind.
        dialogs.chosenFile.reset();
        press (exportKey);
        EXPECT_TRUE (dialogs.warningTitles.isEmpty());
    }
}
