// The wizard's five steps. Each one drives the upgrade session and adds the dialogs,
// the step state and the boxes.
#include "FirmwareUpgradeComponent.h"
#include "DeviceSelectComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"

namespace tarvik
{
namespace
{
    const char* const chooserTitle = "Choose Your Tarvik Device";
    const char* const boxTitle = "Firmware Upgrade";
}

juce::StringArray FirmwareUpgradeComponent::searchForDevices()
{
    constexpr int waits = 5;
    auto found = portnames::deviceInputs (WizardModes::allPorts);

    for (int n = 1; n <= waits && found.isEmpty(); ++n)
    {
        wait (session.getTiming().steps.deviceSearchMs);
        setTitleSuffix ("(" + juce::String (n) + ")");
        found = portnames::deviceInputs (WizardModes::allPorts);
    }

    return found.isEmpty() ? portnames::deviceInputs (WizardModes::allPorts) : found;
}

void FirmwareUpgradeComponent::connect()
{
    StepScope scope (*this);
    online = onlineAtConstruction;
    session.setDevicePort ({});
    WizardModes::stopRequested = false;
    setStep (-1);
    setBusy (true);

    // A device that is never found does not stop the step: the user may still pick a port.
    const int searches = WizardModes::automatic ? 3 : 1;

    for (int i = 0; i < searches && ! closeRequested; ++i)
        if (! searchForDevices().isEmpty())
            break;

    setBusy (false);

    // A close asked for during the search is not followed by a question.
    if (closeRequested)
        return;

    DeviceSelectComponent chooser;

    if (wizardDialogs().runChooser (chooser, chooserTitle, this) != 1)
    {
        setTitleSuffix();
        return;
    }

    const auto name = chooser.getSelectedName();
    const bool recognised = ProductId::fromPortName (name).isKnown();
    const auto connected = session.connect (name, WizardModes::allPorts);

    if (connected.failed())
    {
        showBox (juce::MessageBoxIconType::InfoIcon, boxTitle, connected.getErrorMessage());
        return;
    }

    setTitleSuffix (session.getProduct().displayName());
    setStep (0);

    if (recognised && continuesAutomatically())
        erase();
}

void FirmwareUpgradeComponent::erase()
{
    StepScope scope (*this);
    setStep (0);
    setBusy (true);
    const bool entered = session.enterUpgradeMode();
    setBusy (false);
    setStep (1);

    // A failure is not shown: the next step's chooser tells whether an upgrade port is there.
    if (entered && continuesAutomatically())
        activate();
}

void FirmwareUpgradeComponent::activate()
{
    StepScope scope (*this);
    setStep (1);
    setBusy (true);
    wait (session.getTiming().steps.beforeActivateMs);
    session.handler();
    setButtonsEnabled (0, 1, false);

    if (closeRequested)
    {
        setBusy (false);
        return;
    }

    DeviceSelectComponent chooser (upgradePortName);
    const auto chosen = wizardDialogs().runChooser (chooser, chooserTitle, this);
    setBusy (false);

    if (chosen != 1)
    {
        setStep (1);
        setButtonsEnabled (0, 0, true);
        return;
    }

    const auto activated = session.activate (chooser.getSelectedName(), WizardModes::allPorts);

    if (activated.wasOk())
    {
        setStep (2);
        setButtonsEnabled (0, 0, false);
    }
    else
    {
        if (activated.getErrorMessage() == upgradetext::selectUpgradeUnit)
            showBox (juce::MessageBoxIconType::WarningIcon, "Step 3", activated.getErrorMessage());
        else
            showBox (juce::MessageBoxIconType::InfoIcon, "Midi Device", activated.getErrorMessage());

        setStep (1);
        setButtonsEnabled (0, 0, true);
    }

    if (continuesAutomatically())
        obtainFirmware();
}

void FirmwareUpgradeComponent::upgrade()
{
    StepScope scope (*this);
    const auto& waits = session.getTiming().steps;
    setStep (3);
    setButtonsEnabled (0, 1, false);
    session.handler();
    setBusy (true);

    const auto result = session.upload();
    wait (waits.afterUploadMs);
    setBusy (false);
    setStatusText ("Firmware Upgrade");

    if (result.wasOk())
    {
        if (! WizardModes::automatic)
            showBox (juce::MessageBoxIconType::InfoIcon, "Firmware Upgrade Success", upgradetext::upgraded);

        wait (waits.afterSuccessMs);
        setStep (4);
    }
    else
    {
        showBox (juce::MessageBoxIconType::WarningIcon, "Firmware Upgrade Error", result.getErrorMessage());
    }

    setTitleSuffix();
    wait (waits.beforeStepResetMs);
    setStep (-1);
    wait (waits.afterStepResetMs);
    session.forgetPorts();
    setStatusText ("Firmware Upgrade");

    if (continuesAutomatically() && ! WizardModes::stopRequested && WizardModes::repeat)
    {
        if (WizardModes::completedUpgrades < WizardModes::repeatLimit)
            connect();
        else
            WizardModes::completedUpgrades = 0;
    }
}
}
