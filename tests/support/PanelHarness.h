#pragma once

#include "editor/session/FreshSession.h"
#include "editor/ui/EditorPanel.h"
#include "editor/device/ui/DeviceSelectComponent.h"
#include "editor/edits/ui/FillSeriesComponent.h"
#include "support/Settle.h"
#include "support/VirtualPortsFixture.h"

// Undo, as the user presses it in the panel (Ctrl+Z).
inline const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);

// Answers the panel's dialogs, choosers and waits in place of a user, and records what the panel
// asked and showed.
struct AnsweringDialogs : PanelDialogs
{
    // The device dialog: what the test does with its content, and the dialog's result.
    // (::DeviceSelectComponent: not the wizard's chooser of the same name in tarvik.)
    std::function<int (::DeviceSelectComponent&)> answerDeviceDialog = [] (::DeviceSelectComponent&) { return 0; };
    juce::StringArray listedDevices;

    // The file choosers: the file the user picks, or nothing for Cancel.
    std::optional<juce::File> chosenFile;
    juce::StringArray chooserTitles;
    juce::Array<juce::File> chooserStarts;   // where each chooser opened

    // The question before an existing file is replaced: the files asked about, and the answer.
    juce::Array<juce::File> overwriteQuestions;
    bool answerOverwrite = true;

    // The Fill Series dialog: what the test does with its content, and the dialog's result.
    std::function<int (FillSeriesComponent&)> answerSeriesDialog = [] (FillSeriesComponent&) { return 0; };

    // The control menu: the menu shown last, and the id of the item the user picks (0: dismissed).
    std::optional<juce::PopupMenu> shownMenu;
    std::function<int (const juce::PopupMenu&)> answerMenu = [] (const juce::PopupMenu&) { return 0; };

    juce::StringArray warningTitles, warningTexts, modalMessages;
    juce::Array<int> pauses;
    int firmwareUpgrades = 0;

    int runDeviceDialog (::DeviceSelectComponent& content, juce::Component&) override
    {
        listedDevices.clear();

        for (int i = 0; i < content.getDeviceList().getNumItems(); ++i)
            listedDevices.add (content.getDeviceList().getItemText (i));

        return answerDeviceDialog (content);
    }

    int runSeriesDialog (FillSeriesComponent& content, juce::Component&) override
    {
        return answerSeriesDialog (content);
    }

    void showControlMenu (juce::PopupMenu menu, juce::Component&, std::function<void (int)> chosen) override
    {
        shownMenu = menu;
        chosen (answerMenu (menu));
    }

    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& initial) override
    {
        chooserTitles.add ("save: " + title);
        chooserStarts.add (initial);
        return chosenFile;
    }

    std::optional<juce::File> chooseFileToLoad (const juce::String& title, const juce::File& initial) override
    {
        chooserTitles.add ("load: " + title);
        chooserStarts.add (initial);
        return chosenFile;
    }

    std::optional<juce::File> choosePictureToSave (const juce::File& initial) override
    {
        chooserTitles.add ("save: Export Picture");
        chooserStarts.add (initial);
        return chosenFile;
    }

    bool confirmOverwrite (const juce::File& file) override
    {
        overwriteQuestions.add (file);
        return answerOverwrite;
    }

    void showWarning (const juce::String& title, const juce::String& message) override
    {
        warningTitles.add (title);
        warningTexts.add (message);
    }

    // The question before a file replaces unsaved work: what was asked, and the answer.
    juce::StringArray replaceQuestions;
    bool answerReplace = true;

    bool confirmReplace (const juce::String& question) override
    {
        replaceQuestions.add (question);
        return answerReplace;
    }

    void showModalMessage (const juce::String& message) override  { modalMessages.add (message); }
    void pause (int milliseconds) override                         { pauses.add (milliseconds); }
    int runFirmwareUpgrade (juce::Component&) override             { ++firmwareUpgrades; return 0; }
};

// The panel over a session and model of the test's own, on a virtual port system of its own,
// with its dialogs answered by the test.
class PanelHarness : public VirtualPortsFixture
{
protected:
    ~PanelHarness() override  { panel = nullptr; }

    // A panel over the session with the protocol chosen as the choosers would.
    void build (Protocol p)
    {
        panel = nullptr;
        session.chooseProtocol (p);
        panel = std::make_unique<ContentComponent> (session);
        panel->setDialogs (dialogs);
    }

    // A real click: JUCE delivers it asynchronously.
    void click (juce::Button& button)
    {
        button.triggerClick();
        settle();
    }

    // A user's choice in a list (the panel hears only the user's choices).
    void choose (juce::ComboBox& box, int index)
    {
        box.setSelectedItemIndex (index, juce::sendNotificationSync);
    }

    void press (const juce::KeyPress& key)
    {
        EXPECT_FALSE (panel->keyPressed (key)) << "the panel never consumes a key";
    }

    MappableButton* surfaceButtonWithId (int id)
    {
        for (auto* child : panel->parts().surface.getChildren())
            if (auto* b = dynamic_cast<MappableButton*> (child); b != nullptr && b->getControlNumber() == id)
                return b;

        return nullptr;
    }

    FreshSession session;
    OrvPlus& model = session.model();
    SelectionState& selection = session.selection();
    AnsweringDialogs dialogs;
    std::unique_ptr<ContentComponent> panel;
};
