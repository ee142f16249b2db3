/*
 * Puts the panel's questions and messages on the screen through JUCE's dialogs. Most calls block
 * until the user answers and hand the answer back, while showWarning returns at once. Saving takes
 * two steps: the file chooser does not ask about an existing file, so confirmOverwrite is a
 * separate question for the caller to put.
 */
#include "PanelDialogs.h"
#include "DeviceSelectComponent.h"
#include "../../firmware/ui/FirmwareUpgradeWizard.h"
#include "../../model/Controls.h"
#include "../PumpingWait.h"

// Blocks until the dialog closes and returns the result its modal run ended with. The content is
// not owned by the window, so it stays the caller's and must live until this returns.
int PanelDialogs::runDeviceDialog (DeviceSelectComponent& content, juce::Component& centreAround)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Select your device to connect";
    options.content.setNonOwned (&content);
    options.componentToCentreAround = &centreAround;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;

    // The window deletes itself when its modal run ends.
    return options.runModal();
}

namespace
{
    std::optional<juce::File> choose (const juce::String& title, bool save)
    {
        // Starts from no particular folder, shows only map files and asks for the system's own
        // chooser.
        juce::FileChooser chooser (title, juce::File(), "*.mapora", true);

        // The false turns off the chooser's overwrite warning. A cancelled chooser gives no file
        // at all, rather than an empty one.
        if (save ? chooser.browseForFileToSave (false) : chooser.browseForFileToOpen())
            return chooser.getResult();

        return std::nullopt;
    }
}

std::optional<juce::File> PanelDialogs::chooseFileToSave (const juce::String& title)  { return choose (title, true); }
std::optional<juce::File> PanelDialogs::chooseFileToLoad (const juce::String& title)  { return choose (title, false); }

// With no callback given, the box blocks and returns true only for Overwrite. The path replaces
// FLNM after translation, so the text looked up is the same for every file.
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

void PanelDialogs::showWarning (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

// Unlike showWarning, this holds the caller until the user has dismissed the box.
void PanelDialogs::showModalMessage (const juce::String& message)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon, {}, message);
}

void PanelDialogs::pause (int milliseconds)
{
    waitPumpingMessages (milliseconds);
}

int PanelDialogs::runFirmwareUpgrade (juce::Component& centreAround)
{
    return tarvik::runWizardDialogModal (tarvik::ProductId (zelvixProductId), &centreAround, true, true);
}
