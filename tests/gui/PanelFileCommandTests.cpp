// Save File and Load File through real files: what is written and read back, the name a typed
// file gets, the question before replacing, and the model's texts when either fails. Choosers are
// answered through the panel's seam.
#include <gtest/gtest.h>
#include "editor/session/SentMapping.h"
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
        click (panel->parts().surface.channelButton (0));
        choose (panel->parts().lists.getNumberBox(), 2);
        const auto edited = model.getCurrentMap().createXml()->toString();

        dialogs.chosenFile = folder.file ("mine.mapora");
        click (panel->parts().commandRow.buttonFor (EditorCommand::saveFile));
        EXPECT_TRUE (folder.file ("mine.mapora").existsAsFile());
        EXPECT_TRUE (dialogs.warningTexts.isEmpty()) << "success stays silent";

        // Back to the factory state and Mackie, then the file brings the edit back.
        session.startAfresh();
        build (Protocol::mackie);
        click (panel->parts().surface.channelButton (0));
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        EXPECT_EQ (dialogs.chooserTitles, juce::StringArray ({ "save: Save Mapping", "load: Load Mapping" }));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->parts().modeBox.getSelectedItemIndex(), 3);
        EXPECT_EQ (panel->parts().protocolBox.getSelectedItemIndex(), 1);
        EXPECT_EQ (panel->parts().lists.getTypeLabel().getText(), "Value1");
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), edited);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 2);
        EXPECT_EQ (panel->parts().surface.channelButton (0).getButtonText(), "Mute.1");

        // A cancelled chooser does nothing.
        dialogs.chosenFile.reset();
        click (panel->parts().commandRow.buttonFor (EditorCommand::saveFile));
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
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
                choose (panel->parts().modeBox, 1);   // Logic Pro: what is saved now differs

            const auto before = folder.file ("q.mapora").loadFileAsString();
            dialogs.overwriteQuestions.clear();
            dialogs.answerOverwrite = c.answer;
            dialogs.chosenFile = folder.file (c.typed);
            click (panel->parts().commandRow.buttonFor (EditorCommand::saveFile));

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
        click (panel->parts().commandRow.buttonFor (EditorCommand::saveFile));
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ({ "A mapping file needs a name that is not blank" }));
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "notes", "notes.mapora", "q.mapora" }));
    }

    // A User Define (MCP) map holding one control, with its channel and number as given.
    juce::File oneControlMap (const TempFolder& folder, const juce::String& name, const char* chan, const char* value)
    {
        return folder.write (name, juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                 "<map mode=\"usrdef-mcp\" name=\"User Define\" protocol=\"0\"><controls>"
                                                 "<control id=\"1\" kind=\"button\" type=\"cc\" chan=\"") + chan
                                   + "\" value=\"" + value + "\"/></controls></map>\n");
    }

    // Load File asks before it replaces a map with unsaved changes, as every other opening does,
    // through the same question.
    TEST_F (PanelCommands, LoadFileAsksBeforeReplacingUnsavedWork)
    {
        TempFolder folder;
        dialogs.chosenFile = oneControlMap (folder, "one.mapora", "3", "60");
        build (Protocol::usrdefMcp);
        click (panel->parts().surface.channelButton (0));
        choose (panel->parts().lists.getNumberBox(), 12);
        const auto edited = model.getRoot().toXmlString();
        const auto editedStream = SentMapping::streamOf (model);

        dialogs.answerReplace = false;
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        EXPECT_EQ (dialogs.replaceQuestions,
                   juce::StringArray ("The User Define (MCP) map has unsaved changes.\n\nReplace it with one.mapora?"));
        EXPECT_EQ (model.getRoot().toXmlString(), edited) << "Cancel keeps the map untouched";
        EXPECT_EQ (SentMapping::streamOf (model), editedStream);
        EXPECT_TRUE (session.hasUnsavedChanges (Protocol::usrdefMcp));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());

        dialogs.answerReplace = true;
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        EXPECT_EQ (dialogs.replaceQuestions.size(), 2);
        EXPECT_NE (SentMapping::streamOf (model), editedStream);
        EXPECT_EQ (getControl (model.getCurrentMap(), 1)[MappingIds::value].toString(), "60");
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp));

        // Nothing unsaved: nothing to ask.
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        EXPECT_EQ (dialogs.replaceQuestions.size(), 2);
    }

    // After Load File the status line says what the load filled in or clamped, and its tooltip
    // keeps it; a map that needed nothing says nothing.
    TEST_F (PanelCommands, LoadFileTellsWhatTheFileLackedInTheStatusLine)
    {
        TempFolder folder;
        build (Protocol::mackie);
        auto& status = panel->parts().statusLine;

        dialogs.chosenFile = oneControlMap (folder, "one.mapora", "99", "300");
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        const juce::String told ("one.mapora: 86 controls missing from the file send Note 0, channel 1; "
                                 "2 values out of range were clamped (Channel 1, layer 1)");
        EXPECT_TRUE (status.isReportShown());
        EXPECT_EQ (status.getReport(), told);
        EXPECT_TRUE (status.getTooltip().startsWith (told + "\n")) << status.getTooltip();
        EXPECT_TRUE (status.getTooltip().contains ("Its file: " + dialogs.chosenFile->getFullPathName()));

        {
            FreshSession other;
            other.chooseProtocol (Protocol::usrdefHui);
            ASSERT_TRUE (other.saveFile (folder.file ("whole.mapora")).wasOk());
        }

        dialogs.chosenFile = folder.file ("whole.mapora");
        const auto before = status.getReport();
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (status.getReport(), before) << "a whole map adds no report";
    }

    // The lists of a control the file lacked show that control, what it sends and that it cannot
    // be changed, not the control selected before it.
    TEST_F (PanelCommands, SelectingAControlTheFileLackedShowsItsOwnLists)
    {
        TempFolder folder;
        build (Protocol::mackie);
        dialogs.chosenFile = oneControlMap (folder, "one.mapora", "3", "60");
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        ASSERT_EQ (model.getProtocol(), Protocol::usrdefMcp);

        auto& surface = panel->parts().surface;
        auto& type = panel->parts().lists.getTypeBox();
        auto& channel = panel->parts().lists.getChannelBox();
        auto& number = panel->parts().lists.getNumberBox();

        click (surface.channelButton (0));
        EXPECT_EQ (type.getSelectedItemIndex(), 1) << "CC";
        EXPECT_EQ (channel.getSelectedItemIndex(), 2);
        EXPECT_EQ (number.getSelectedItemIndex(), 60);
        EXPECT_TRUE (type.isEnabled() && channel.isEnabled() && number.isEnabled());

        struct Lacked { const char* name; MappableButton& button; };
        const Lacked lacked[] { { "channel 2 of layer 1", surface.channelButton (1) },
                                { "knob 1", surface.knobButton (0) } };

        for (const auto& c : lacked)
        {
            SCOPED_TRACE (c.name);
            click (surface.channelButton (0));
            click (c.button);
            EXPECT_TRUE (c.button.getToggleState());
            EXPECT_EQ (selection.selectedControl, 0) << "no control to edit";
            EXPECT_EQ (type.getSelectedItemIndex(), 0) << "Note";
            EXPECT_EQ (channel.getSelectedItemIndex(), 0) << "channel 1";
            EXPECT_EQ (number.getSelectedItemIndex(), 0);
            EXPECT_FALSE (type.isEnabled() || channel.isEnabled() || number.isEnabled());
        }

        click (surface.channelButton (1));
        EXPECT_EQ (selection.channelPosition, 1) << "the place clicked is remembered";

        // Go to Control reaches it as a click does, on another layer too.
        click (surface.channelButton (0));
        panel->parts().selection.goTo (ControlIds::fader);
        EXPECT_EQ (type.getSelectedItemIndex(), 0);
        EXPECT_EQ (number.getSelectedItemIndex(), 0);
        EXPECT_FALSE (number.isEnabled());
        panel->parts().selection.goTo (1);
        EXPECT_EQ (number.getSelectedItemIndex(), 60);
        panel->parts().selection.goTo (20);
        EXPECT_EQ (selection.currentLayer, 2);
        EXPECT_EQ (channel.getSelectedItemIndex(), 0);
        EXPECT_FALSE (number.isEnabled());
    }

    TEST_F (PanelCommands, FailedSaveAndLoadShowTheModelsText)
    {
        TempFolder folder;
        build (Protocol::mackie);

        dialogs.chosenFile = folder.file ("no such folder").getChildFile ("x.mapora");
        click (panel->parts().commandRow.buttonFor (EditorCommand::saveFile));
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[0], model.saveMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_FALSE (dialogs.chosenFile->exists());

        dialogs.chosenFile = folder.write ("broken.mapora", "<map mode=\"logic\"><controls>");
        click (panel->parts().commandRow.buttonFor (EditorCommand::loadFile));
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping", "Load Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[1], model.loadMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);
    }

}
