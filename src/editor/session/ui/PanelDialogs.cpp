#include "PanelDialogs.h"
#include "../../device/ui/DeviceSelectComponent.h"
#include "../../edits/ui/FillSeriesComponent.h"
#include "../EditorStatus.h"
#include "../../files/MapOpening.h"
#include "../../../model/MappingFileName.h"
#include "../../../firmware/wizard/ui/FirmwareUpgradeWizard.h"
#include "../../../model/Controls.h"
#include "../../../model/ui/LocalFileChooser.h"
#include "../../../shell/MessageLoopWait.h"

namespace
{
    // Without a window manager X gives the keyboard to no window when a dialog closes (a window
    // manager gives it back to the main window): the component that had the focus takes it back,
    // so a keyboard user carries on where they were.
    struct FocusReturn
    {
        juce::Component::SafePointer<juce::Component> focused { juce::Component::getCurrentlyFocusedComponent() };

        void operator()() const
        {
            if (focused == nullptr || ! focused->isShowing())
                return;

            if (auto* peer = focused->getPeer())
                peer->grabFocus();

            focused->grabKeyboardFocus();
        }
    };
}

namespace
{
    // A fixed-size dialog with the system's title bar, modal, over content that stays the
    // caller's; Escape and the close button end it with 0. The window deletes itself when its
    // modal run ends, and the focus goes back where it was.
    int runFixedDialog (const juce::String& title, juce::Component& content, juce::Component& centreAround)
    {
        const FocusReturn focusReturn;

        juce::DialogWindow::LaunchOptions options;
        options.dialogTitle = title;
        options.content.setNonOwned (&content);
        options.componentToCentreAround = &centreAround;
        options.escapeKeyTriggersCloseButton = true;
        options.useNativeTitleBar = true;
        options.resizable = false;
        options.useBottomRightCornerResizer = false;

        const auto result = options.runModal();
        focusReturn();
        return result;
    }
}

int PanelDialogs::runDeviceDialog (DeviceSelectComponent& content, juce::Component& centreAround)
{
    return runFixedDialog ("Select your device to connect", content, centreAround);
}

int PanelDialogs::runSeriesDialog (FillSeriesComponent& content, juce::Component& centreAround)
{
    // The first field takes the keyboard once the dialog is on the screen.
    juce::MessageManager::callAsync ([field = juce::Component::SafePointer<juce::Component> (&content.getCountField())]
    {
        if (field != nullptr && field->isShowing())
            field->grabKeyboardFocus();
    });

    return runFixedDialog (FillSeriesComponent::dialogTitle, content, centreAround);
}

void PanelDialogs::showControlMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> chosen)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), std::move (chosen));
}

namespace
{
    std::optional<juce::File> choose (const juce::String& title, const juce::File& initial, bool save,
                                      const juce::String& pattern = juce::String ("*") + mappingFileExtension)
    {
        // Saving asks about an existing file itself, once the final name is known.
        const FocusReturn focusReturn;
        const auto chosen = chooseLocalFile (save ? ChooserPurpose::save : ChooserPurpose::open, title, initial, pattern, false);
        focusReturn();
        return chosen;
    }
}

std::optional<juce::File> PanelDialogs::chooseFileToSave (const juce::String& title, const juce::File& initial)
{
    return choose (title, initial, true);
}

std::optional<juce::File> PanelDialogs::chooseFileToLoad (const juce::String& title, const juce::File& initial)
{
    return choose (title, initial, false);
}

std::optional<juce::File> PanelDialogs::choosePictureToSave (const juce::File& initial)
{
    return choose ("Export Picture", initial, true, "*.png");
}

bool PanelDialogs::confirmOverwrite (const juce::File& file)
{
    // Word for word the question of JUCE's own file chooser, so a user meets one question.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                               TRANS ("File already exists"),
                                               TRANS ("There's already a file called: FLNM")
                                                   .replace ("FLNM", file.getFullPathName())
                                                 + "\n\n"
                                                 + TRANS ("Are you sure you want to overwrite it?"),
                                               TRANS ("Overwrite"), TRANS ("Cancel"), nullptr, nullptr);
}

bool PanelDialogs::confirmReplace (const juce::String& question)
{
    const FocusReturn focusReturn;
    const auto replace = juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, quitBoxTitle, question,
                                                             replaceButtonText, cancelButtonText, nullptr, nullptr);
    focusReturn();
    return replace;
}

std::optional<PanelDialogs::TypedCatalogue> PanelDialogs::askCatalogueToAdd()
{
    const FocusReturn focusReturn;
    juce::AlertWindow box ("Add Catalogue", "The catalogue's https address, and the public key it is signed with "
                                            "(the key line of its minisign .pub file), if it is signed.",
                           juce::MessageBoxIconType::NoIcon);
    box.addTextEditor ("address", "https://", "Address:");
    box.addTextEditor ("key", {}, "Public key:");
    box.addButton ("Add", 1, juce::KeyPress (juce::KeyPress::returnKey));
    box.addButton (cancelButtonText, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    const auto added = box.runModalLoop() == 1;
    focusReturn();

    if (! added)
        return std::nullopt;

    return TypedCatalogue { box.getTextEditorContents ("address"), box.getTextEditorContents ("key") };
}

void PanelDialogs::showWarning (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message, {}, nullptr,
                                            juce::ModalCallbackFunction::create ([focusReturn = FocusReturn()] (int) { focusReturn(); }));
}

void PanelDialogs::showModalMessage (const juce::String& message)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon, {}, message);
}

void PanelDialogs::pause (int milliseconds)
{
    // The diagnostic waits run the loop in slices of 100 ms and sleep what is left of the last.
    messageloop::runInSlicesThenSleep (milliseconds, 100);
}

int PanelDialogs::runFirmwareUpgrade (juce::Component& centreAround)
{
    return tarvik::runWizardDialogModal (wizards, tarvik::ProductId (zelvixProductId), &centreAround, true, true);
}
