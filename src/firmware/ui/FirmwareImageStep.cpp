// The fourth step, Load File or Select Version: the image from the server's catalogue or from a
// local file, driven through the upgrade session.
#include "FirmwareUpgradeComponent.h"
#include "FirmwareSelectComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"
#include "../FirmwareCatalogue.h"

namespace tarvik
{
void FirmwareUpgradeComponent::obtainFirmware()
{
    // The step waits in dialogs and in the download; a second click meanwhile does nothing.
    static bool running = false;

    if (running && ! WizardModes::automatic)
        return;

    const juce::ScopedValueSetter<bool> reentrancy (running, true);
    StepScope scope (*this);

    setStep (WizardStep::activate, ClosedSteps::connectAndErase);
    session.handler();

    const auto end = flow.isOnline() ? obtainOnline() : chooseLocalFile();

    if (end == StepEnd::succeeded)
        setStep (WizardStep::obtainFirmware, ClosedSteps::connectAndErase);

    continueAfter (WizardStep::obtainFirmware, end);
}

StepEnd FirmwareUpgradeComponent::obtainOnline()
{
    catalogue = juce::ValueTree (CatalogueIds::firmwares);

    // Whatever keeps the catalogue empty (an unknown product, no server, no release), the user
    // goes on with a file of their own; the fetch's reason is not shown.
    session.fetchCatalogue (catalogue, WizardModes::serverBase);

    if (catalogue.getNumChildren() == 0)
        return chooseLocalFile();

    FirmwareSelectComponent chooser (catalogue, WizardModes::serverBase);

    if (wizardDialogs().runChooser (chooser, "Firmware Version", this) != 1)
        return StepEnd::stopped;

    setBusy (true);
    const auto downloaded = session.downloadRelease (chooser.getSelectedRelease(), WizardModes::serverBase);
    setBusy (false);

    if (downloaded.wasOk())
        return StepEnd::succeeded;

    // A failed download, or an image that fails its published digest.
    showBox (wizardBoxFor (downloaded.getFailure()));
    return StepEnd::fellShort;
}

StepEnd FirmwareUpgradeComponent::chooseLocalFile()
{
    const auto chosen = wizardDialogs().chooseFile ("Choose The Firmware File", firmwareFile, "*.bin");

    if (! chosen.has_value())
        return StepEnd::stopped;

    firmwareFile = *chosen;
    const auto loaded = session.loadFirmwareFile (firmwareFile);

    if (loaded.failed())
    {
        showBox (wizardBoxFor (loaded.getFailure()));
        return StepEnd::stopped;
    }

    return StepEnd::succeeded;
}
}
