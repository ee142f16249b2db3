// Map files from outside Load File through the panel: a drop, the question before unsaved work is
// replaced, and where the file choosers open.
#include <gtest/gtest.h>
#include "editor/session/SentMapping.h"
#include "support/PanelHarness.h"
#include "support/TempFolder.h"

namespace
{
    struct OpeningFiles : PanelHarness
    {
        TempFolder folder;

        // A usrdef-hui map with an edit of its own, saved by another session.
        juce::File savedHuiMap (const juce::String& name)
        {
            // A session apart from the panel's, so that making the file leaves no edit, undo step
            // or remembered folder in the one under test.
            FreshSession other;
            other.chooseProtocol (Protocol::usrdefHui);
            EXPECT_TRUE (other.choose (ValueListId::number, 2, 44).wasOk());
            const auto file = folder.file (name);
            EXPECT_TRUE (other.saveFile (file).wasOk());
            return file;
        }
    };

    TEST_F (OpeningFiles, ADropOfMapsLoadsThemAndAnythingElseIsRefused)
    {
        build (Protocol::mackie);
        const auto map = savedHuiMap ("hui.mapora");
        const auto text = folder.write ("readme.txt", "text");

        EXPECT_TRUE (panel->isInterestedInFileDrag ({ map.getFullPathName() }));
        // The extension counts in capitals too. Below, a single file of another kind refuses the
        // whole drag, and so does an empty list.
        EXPECT_TRUE (panel->isInterestedInFileDrag ({ map.getFullPathName(), "/x/Y.MAPORA" }));
        EXPECT_FALSE (panel->isInterestedInFileDrag ({ map.getFullPathName(), text.getFullPathName() }));
        EXPECT_FALSE (panel->isInterestedInFileDrag ({}));

        panel->filesDropped ({ map.getFullPathName() }, 10, 10);
        settle();
        // The file decides the protocol: the panel stood at Mackie and the dropped map moves it to
        // User Define (HUI).
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->parts().modeBox.getText(), "4) User Define") << "the choosers follow";
        EXPECT_EQ (panel->parts().protocolBox.getSelectedId(), 2);
        EXPECT_EQ (panel->parts().statusLine.getStatus().fileName, "hui.mapora");
        EXPECT_TRUE (panel->parts().statusLine.getTooltip().contains (map.getFullPathName()));

        // A file that does not load: the usual box, and the maps stay.
        const auto before = model.getRoot().toXmlString();
        panel->openFiles ({ folder.file ("missing.mapora") });
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ("Load Mapping"));
        // One fixed line, then the file's name with its reason.
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ("Could not load mapping data\nmissing.mapora: the file does not exist"));
        EXPECT_EQ (model.getRoot().toXmlString(), before);
    }

    TEST_F (OpeningFiles, UnsavedWorkIsReplacedOnlyAfterTheQuestion)
    {
        const auto map = savedHuiMap ("daw.mapora");
        build (Protocol::usrdefHui);
        click (panel->parts().surface.channelButton (0));
        choose (panel->parts().lists.getNumberBox(), 12);
        // The edited map serves both halves: it must still be there after "no" and be gone after
        // "yes".
        const auto edited = SentMapping::streamOf (model);

        dialogs.answerReplace = false;
        // The result counts files by outcome, so a file the user declined is told apart from one
        // that failed to load.
        EXPECT_EQ (panel->openFiles ({ map }).cancelled, 1);
        EXPECT_EQ (dialogs.replaceQuestions,
                   juce::StringArray ("The User Define (HUI) map has unsaved changes.\n\nReplace it with daw.mapora?"));
        EXPECT_EQ (SentMapping::streamOf (model), edited);

        dialogs.answerReplace = true;
        EXPECT_EQ (panel->openFiles ({ map }).loaded, 1);
        EXPECT_NE (SentMapping::streamOf (model), edited);
        // A map just loaded equals its file, so it counts as saved and the next load need not ask.
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefHui));
    }

    TEST_F (OpeningFiles, ChoosersOpenWhereTheLastMapFileWasAndSaveProposesItsName)
    {
        build (Protocol::usrdefMcp);
        const auto elsewhere = folder.file ("elsewhere");
        elsewhere.createDirectory();

        // With no file set, the chooser ends without a choice. Nothing is loaded or saved, and
        // only the place where it opened is recorded.
        dialogs.chosenFile = {};
        panel->parts().files.loadFile();
        EXPECT_EQ (dialogs.chooserStarts.getLast(), juce::File()) << "nothing known yet: the chooser's own start";

        dialogs.chosenFile = elsewhere.getChildFile ("mine.mapora");
        // This one save sets both things checked below: the map's own file, where the next save
        // starts, and the folder used last, where the next load starts.
        panel->parts().files.saveFile();
        ASSERT_TRUE (dialogs.chosenFile->existsAsFile());

        dialogs.chosenFile = {};
        panel->parts().files.saveFile();
        EXPECT_EQ (dialogs.chooserStarts.getLast(), elsewhere.getChildFile ("mine.mapora")) << "the map's own file";
        panel->parts().files.loadFile();
        EXPECT_EQ (dialogs.chooserStarts.getLast(), elsewhere) << "the folder used last";

        // Another map without a file of its own saves into the folder used last.
        session.chooseProtocol (Protocol::usrdefHui);
        // The protocol was changed in the session and not through the panel's choosers, so the
        // panel is brought into line before it saves.
        panel->stabilize_controls();
        panel->parts().files.saveFile();
        EXPECT_EQ (dialogs.chooserStarts.getLast(), elsewhere);
    }
}
