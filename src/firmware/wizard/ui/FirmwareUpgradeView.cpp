// What the wizard's steps ask of its window: the port and version choosers, the file chooser and
// the boxes, all through the dialog seam (WizardDialogs), and what the window shows of them.
#include "FirmwareUpgradeComponent.h"
#include "DeviceSelectComponent.h"
#include "FirmwareSelectComponent.h"
#include "WizardDialogs.h"

namespace tarvik
{
std::optional<juce::String> FirmwareUpgradeComponent::choosePort (const juce::String& preferredName)
{
    const auto& wizards = steps.getWizardSession();
    DeviceSelectComponent chooser (preferredName, wizards.modes.automatic, wizards.timing.steps.chooserPauseMs);

    if (wizardDialogs().runChooser (chooser, "Choose Your Tarvik Device", this) != 1)
        return std::nullopt;

    return chooser.getSelectedName();
}

std::optional<juce::ValueTree> FirmwareUpgradeComponent::chooseRelease (const juce::ValueTree& catalogue)
{
    const auto& wizards = steps.getWizardSession();
    FirmwareSelectComponent chooser (catalogue, wizards.serverBase, wizards.modes.automatic);

    if (wizardDialogs().runChooser (chooser, "Firmware Version", this) != 1)
        return std::nullopt;

    return chooser.getSelectedRelease();
}

std::optional<juce::File> FirmwareUpgradeComponent::chooseFirmwareFile (const juce::File& start)
{
    return wizardDialogs().chooseFile ("Choose The Firmware File", start, "*.bin");
}

void FirmwareUpgradeComponent::showBox (const WizardBox& box)
{
    wizardDialogs().showBox (box);
}

void FirmwareUpgradeComponent::showTitle (const juce::String& text)
{
    titleText = text;

    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->setName (text);
}

void FirmwareUpgradeComponent::showStatus (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void FirmwareUpgradeComponent::showImageLine (const juce::String& text)
{
    imageLabel.setText (text, juce::dontSendNotification);
}

void FirmwareUpgradeComponent::showStepState()
{
    const auto& flow = steps.getFlow();
    shownProgress = flow.getProgress();
    const auto enabled = flow.getEnabledButtons();

    for (int i = 0; i < numSteps; ++i)
        stepButtons[(size_t) i].setEnabled (enabled[(size_t) i]);
}
}
