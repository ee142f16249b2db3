// Save File and Load File through real files: what is written and read back, the name a typed
// file gets, the question before replacing, and the model's texts when either fails. Choosers are
// answered through the panel's seam.
#include <gtest/gtest.h>
#include "model/MappingIds.h"
#include "support/PanelHarness.h"
#include "support/TempFolder.h"

namespace
{
    using PanelCommands = PanelHarness;

    TEST_F (PanelCommands, SaveAndLoadThroughRealFiles)
    {
        TempFolder folder;
        build (Protocol::usrdefHui);
        click (panel->getSurface().channelButton (0));
        choose (panel->getNumberBox(), 2);
        const auto edited = model.getCurrentMap().createXml()->toString();

        dialogs.chosenFile = folder.file ("mine.mapora");
        click (panel->getSaveButton());
        EXPECT_TRUE (folder.file ("mine.mapora").existsAsFile());
        EXPECT_TRUE (dialogs.warningTexts.isEmpty()) << "success stays silent";

        // Back to the factory state and Mackie, then the file brings the edit back.
        session.startAfresh();
        build (Protocol::mackie);
        click (panel->getSurface().channelButton (0));
        click (panel->getLoadButton());
        EXPECT_EQ (dialogs.chooserTitles, juce::StringArray ({ "save: Save Mapping", "load: Load Mapping" }));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->getModeBox().getSelectedItemIndex(), 3);
        EXPECT_EQ (panel->getProtocolBox().getSelectedItemIndex(), 1);
        EXPECT_EQ (panel->getTypeLabel().getText(), "Value1");
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), edited);
        EXPECT_EQ (panel->getNumberBox().getSelectedItemIndex(), 2);
        EXPECT_EQ (panel->getSurface().channelButton (0).getButtonText(), "Mute.1");

        // A cancelled chooser does nothing.
        dialogs.chosenFile.reset();
        click (panel->getSaveButton());
        click (panel->getLoadButton());
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "mine.mapora" }));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());
    }

    // The chooser hands back what was typed: the panel saves under the name with the mapping
    // files' extension and asks before replacing a file under that final name only.
    TEST_F (PanelCommands, SaveFileAddsTheExtensionAndAsksBeforeReplacing)
    {
        TempFolder folder;
        folder.write ("notes", "not a map");
        build (Protocol::mackie);

        struct SaveCase
        {
            const char* typed;
            bool answer;
            const char* asked;          // the file asked about, if any
            const char* mackieIn;       // the file holding the Mackie map afterwards
        };

        const SaveCase cases[] {
            { "q", true, nullptr, "q.mapora" },
            { "notes", true, nullptr, "notes.mapora" },   // "notes" itself is no mapping file
            { "q", false, "q.mapora", nullptr },           // Cancel: the Logic map is not saved
            { "q", true, "q.mapora", nullptr },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.typed) + (c.answer ? " overwrite" : " cancel"));

            if (c.asked != nullptr)
                choose (panel->getModeBox(), 1);   // Logic Pro: what is saved now differs

            const auto before = folder.file ("q.mapora").loadFileAsString();
            dialogs.overwriteQuestions.clear();
            dialogs.answerOverwrite = c.answer;
            dialogs.chosenFile = folder.file (c.typed);
            click (panel->getSaveButton());

            EXPECT_TRUE (dialogs.warningTexts.isEmpty());

            if (c.asked == nullptr)
                EXPECT_TRUE (dialogs.overwriteQuestions.isEmpty());
            else
                EXPECT_EQ (dialogs.overwriteQuestions, juce::Array<juce::File> ({ folder.file (c.asked) }));

            if (c.mackieIn != nullptr)
                EXPECT_TRUE (folder.file (c.mackieIn).loadFileAsString().contains ("mode=\"mackie\""));
            else if (! c.answer)
                EXPECT_EQ (folder.file ("q.mapora").loadFileAsString(), before);
            else
                EXPECT_TRUE (folder.file ("q.mapora").loadFileAsString().contains ("mode=\"logic\""));
        }

        EXPECT_EQ (folder.contents(), juce::StringArray ({ "notes", "notes.mapora", "q.mapora" }));
        EXPECT_EQ (folder.file ("notes").loadFileAsString(), "not a map");

        // A blank name saves nothing and says why.
        dialogs.chosenFile = folder.file (" ");
        click (panel->getSaveButton());
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ({ "A mapping file needs a name that is not blank" }));
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "notes", "notes.mapora", "q.mapora" }));
    }

    TEST_F (PanelCommands, FailedSaveAndLoadShowTheModelsText)
    {
        TempFolder folder;
        build (Protocol::mackie);

        dialogs.chosenFile = folder.file ("no such folder").getChildFile ("x.mapora");
        click (panel->getSaveButton());
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[0], model.saveMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_FALSE (dialogs.chosenFile->exists());

        dialogs.chosenFile = folder.write ("broken.mapora", "<map mode=\"logic\"><controls>");
        click (panel->getLoadButton());
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping", "Load Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[1], model.loadMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);
    }

}
