// The fourth step, Load File or Select Version: the image from the server's catalogue or from a
// local file, driven through the upgrade session.
#include "WizardSteps.h"
#include "../catalogue/FirmwareCatalogue.h"

namespace tarvik
{
void WizardSteps::obtainFirmware()
{
    // The step waits in dialogs and in the download; a second click meanwhile does nothing.
    // Automatic mode comes back here through its own chain of steps, and is let through.
    if (obtainingImage && ! shared.modes.automatic)
        return;

    const juce::ScopedValueSetter<bool> reentrancy (obtainingImage, true);
    RunningStep running (*this);
    begin (WizardStep::obtainFirmware);
    session.handler();

    finish (WizardStep::obtainFirmware, flow.isOnline() ? obtainOnline() : chooseLocalFile());
}

StepEnd WizardSteps::obtainOnline()
{
    catalogue = juce::ValueTree (CatalogueIds::firmwares);

    // Whatever keeps the catalogue empty (an unknown product, no server, no release), the user
    // goes on with a file of their own; the fetch's reason is not shown. The fetch runs the
    // message loop while the server takes its time: the buttons wait, the keys do not.
    setBusy (true);
    session.fetchCatalogue (catalogue, shared.serverBase);
    setBusy (false);

    if (catalogue.getNumChildren() == 0)
        return chooseLocalFile();

    const auto release = view.chooseRelease (catalogue);

    if (! release.has_value())
        return StepEnd::stopped;

    setBusy (true);
    const auto downloaded = session.downloadRelease (*release, shared.serverBase);
    setBusy (false);

    if (downloaded.wasOk())
    {
        // The file's name on the server, as a user would find it there.
        const auto path = release->getProperty (CatalogueIds::fw).toString();
        imageLoaded (path.fromLastOccurrenceOf ("/", false, false), release->getProperty (CatalogueIds::version).toString());
        return StepEnd::succeeded;
    }

    // A failed download, or an image that fails its published digest.
    view.showBox (wizardBoxFor (downloaded.getFailure()));
    return StepEnd::fellShort;
}

StepEnd WizardSteps::chooseLocalFile()
{
    const auto chosen = view.chooseFirmwareFile (firmwareFile);

    if (! chosen.has_value())
        return StepEnd::stopped;

    firmwareFile = *chosen;
    const auto loaded = session.loadFirmwareFile (firmwareFile);

    if (loaded.failed())
    {
        view.showBox (wizardBoxFor (loaded.getFailure()));
        return StepEnd::stopped;
    }

    imageLoaded (firmwareFile.getFileName(), {});
    return StepEnd::succeeded;
}

void WizardSteps::imageLoaded (const juce::String& fileName, const juce::String& version)
{
    imageName = fileName;
    imageVersion = version;
    showImageLine (upgradetext::loadedImageLine (imageName, (juce::int64) session.handler().getImageSize()));
}

void WizardSteps::imageWritten()
{
    showImageLine (upgradetext::writtenImageLine (imageName, (juce::int64) session.handler().getImageSize(), imageVersion));
}

void WizardSteps::showImageLine (const juce::String& text)
{
    imageLine = text;
    view.showImageLine (text);
}
}
