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

    setStep (2);
    setButtonsEnabled (0, 1, false);
    session.handler();

    bool loaded = false, stopped = false;

    if (online)
    {
        catalogue = juce::ValueTree (CatalogueIds::firmwares);

        // Whatever keeps the catalogue empty (an unknown product, no server, no release), the
        // user goes on with a file of their own; the fetch's reason is not shown.
        session.fetchCatalogue (catalogue, WizardModes::serverBase);

        if (catalogue.getNumChildren() > 0)
        {
            FirmwareSelectComponent chooser (catalogue, WizardModes::serverBase);

            if (wizardDialogs().runChooser (chooser, "Firmware Version", this) == 1)
            {
                setBusy (true);
                const auto downloaded = session.downloadRelease (chooser.getSelectedRelease(), WizardModes::serverBase);
                setBusy (false);
                loaded = downloaded.wasOk();

                // A failed download, or an image that fails its published digest.
                if (! loaded)
                    showBox (juce::MessageBoxIconType::WarningIcon, "Firmware Download", downloaded.getErrorMessage());
            }
            else
            {
                stopped = true;
            }
        }
        else
        {
            loaded = chooseLocalFile (stopped);
        }
    }
    else
    {
        loaded = chooseLocalFile (stopped);
    }

    if (loaded)
    {
        setStep (3);
        setButtonsEnabled (0, 1, false);
    }

    if (continuesAutomatically() && ! WizardModes::stopRequested && ! stopped)
        upgrade();
}

bool FirmwareUpgradeComponent::chooseLocalFile (bool& refused)
{
    const auto chosen = wizardDialogs().chooseFile ("Choose The Firmware File", firmwareFile, "*.bin");

    if (! chosen.has_value())
    {
        refused = true;
        return false;
    }

    firmwareFile = *chosen;
    const auto loaded = session.loadFirmwareFile (firmwareFile);

    if (loaded.failed())
    {
        showBox (juce::MessageBoxIconType::WarningIcon, "Load File", loaded.getErrorMessage());
        refused = true;
        return false;
    }

    return true;
}
}
