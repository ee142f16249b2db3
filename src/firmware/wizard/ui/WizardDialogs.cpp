#include "WizardDialogs.h"
#include "ChooserComponent.h"
#include "../../../model/ui/LocalFileChooser.h"

namespace tarvik
{
namespace
{
    std::unique_ptr<WizardDialogs>& installed()
    {
        static std::unique_ptr<WizardDialogs> dialogs;
        return dialogs;
    }
}

WizardDialogs& wizardDialogs()
{
    static WizardDialogs real;
    auto& current = installed();
    return current != nullptr ? *current : real;
}

std::unique_ptr<WizardDialogs> installWizardDialogs (std::unique_ptr<WizardDialogs> dialogs)
{
    std::swap (installed(), dialogs);
    return dialogs;
}

bool WizardDialogs::confirm (const juce::String& title, const juce::String& text)
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, title, text, "OK", "Cancel",
                                               nullptr, nullptr);
}

int WizardDialogs::runChooser (ChooserComponent& chooser, const juce::String& title, juce::Component* around)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned (&chooser);
    options.dialogTitle = title;
    options.componentToCentreAround = around;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    return options.runModal();
}

std::optional<juce::File> WizardDialogs::chooseFile (const juce::String& title, const juce::File& start,
                                                     const juce::String& pattern)
{
    return chooseLocalFile (ChooserPurpose::open, title, start, pattern);
}

void WizardDialogs::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, text);
}

void WizardDialogs::showBox (const WizardBox& box)
{
    const auto icon = box.icon == BoxIcon::information ? juce::MessageBoxIconType::InfoIcon
                    : box.icon == BoxIcon::warning     ? juce::MessageBoxIconType::WarningIcon
                                                       : juce::MessageBoxIconType::NoIcon;
    showMessage (icon, box.title, box.text);
}
}
