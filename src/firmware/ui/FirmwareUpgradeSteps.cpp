// The wizard's five steps. Each one drives the upgrade session, shows the flow's state and adds
// the dialogs and the boxes; the flow decides what comes next.
#include "FirmwareUpgradeComponent.h"
#include "DeviceSelectComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"

namespace tarvik
{
namespace
{
    const char* const chooserTitle = "Choose Your Tarvik Device";
}

// Hands the flow two callbacks: one lists the device inputs under the current all-ports mode, the
// other waits and then puts the search's number in the title. Nothing is returned, so connect()
// goes on to its chooser either way.
void FirmwareUpgradeComponent::searchForDevices()
{
    // A device that is never found does not stop the step: the user may still pick a port.
    flow.searchForDevices ([] { return portnames::deviceInputs (WizardModes::allPorts); },
                                  [this] (int n)
                                  {
                                      wait (session.getTiming().steps.deviceSearchMs);
                                      setTitleSuffix (WizardFlow::searchWaitSuffix (n));
                                  });
}

void FirmwareUpgradeComponent::connect()
{
    StepScope scope (*this);
    flow.startConnect();
    // The port is cleared before the search, so that leaving the step early does not keep the one
    // from an earlier attempt.
    session.setDevicePort ({});
    setStep (WizardStep::none);
    setBusy (true);
    searchForDevices();
    setBusy (false);

    // A close asked for during the search is not followed by a question.
    if (isCloseRequested())
        return;

    DeviceSelectComponent chooser;

    // Only result 1 goes on. Any other ends the step with the title suffix removed and without
    // continueAfter.
    if (wizardDialogs().runChooser (chooser, chooserTitle, this) != 1)
    {
        setTitleSuffix();
        return;
    }

    const auto name = chooser.getSelectedName();
    // Judged from the port's name alone, apart from whether the connection works: a connected port
    // with an unknown name still moves to the connect step but ends as fellShort.
    const bool recognised = ProductId::fromPortName (name).isKnown();
    const auto connected = session.connect (name, WizardModes::allPorts);

    if (connected.failed())
    {
        showBox (wizardBoxFor (connected.getFailure()));
        return;
    }

    setTitleSuffix (session.getProduct().displayName());
    setStep (WizardStep::connect);
    continueAfter (WizardStep::connect, recognised ? StepEnd::succeeded : StepEnd::fellShort);
}

void FirmwareUpgradeComponent::erase()
{
    StepScope scope (*this);
    setStep (WizardStep::connect);
    setBusy (true);
    const bool entered = session.enterUpgradeMode();
    setBusy (false);
    // The step moves to erase whether or not upgrade mode was entered; the result only decides how
    // the flow continues.
    setStep (WizardStep::erase);

    // A failure is not shown: the next step's chooser tells whether an upgrade port is there.
    continueAfter (WizardStep::erase, entered ? StepEnd::succeeded : StepEnd::fellShort);
}

void FirmwareUpgradeComponent::activate()
{
    StepScope scope (*this);
    setStep (WizardStep::erase);
    setBusy (true);
    wait (session.getTiming().steps.beforeActivateMs);
    session.handler();

    // The wait may have let a close request in. Busy was set above, so this early return has to
    // clear it too.
    if (isCloseRequested())
    {
        setBusy (false);
        return;
    }

    DeviceSelectComponent chooser (upgradePortName);
    const auto chosen = wizardDialogs().runChooser (chooser, chooserTitle, this);
    // Busy covers the chooser as well here, and is cleared before the result is looked at so that
    // both outcomes leave it off.
    setBusy (false);

    // Cancelling returns to the erase step without continueAfter, whereas a failed activation
    // below shows its box and still continues, as fellShort.
    if (chosen != 1)
    {
        setStep (WizardStep::erase);
        return;
    }

    const auto activated = session.activate (chooser.getSelectedName(), WizardModes::allPorts);

    if (activated.wasOk())
    {
        setStep (WizardStep::activate, ClosedSteps::connect);
    }
    else
    {
        showBox (wizardBoxFor (activated.getFailure()));
        setStep (WizardStep::erase);
    }

    continueAfter (WizardStep::activate, activated.wasOk() ? StepEnd::succeeded : StepEnd::fellShort);
}

void FirmwareUpgradeComponent::upgrade()
{
    StepScope scope (*this);
    const auto& waits = session.getTiming().steps;
    setStep (WizardStep::obtainFirmware, ClosedSteps::connectAndErase);
    session.handler();
    setBusy (true);

    // The result is kept while the wait runs and busy is cleared, so success and failure share the
    // same ending of the upload.
    const auto result = session.upload();
    wait (waits.afterUploadMs);
    setBusy (false);
    setStatusText ("Firmware Upgrade");

    if (result.wasOk())
    {
        // The flow can suppress the success box; the wait and the move to the upgrade step happen
        // regardless.
        if (flow.announcesSuccess())
            showBox (upgradeSucceededBox());

        wait (waits.afterSuccessMs);
        setStep (WizardStep::upgrade);
    }
    else
    {
        showBox (wizardBoxFor (result.getFailure()));
    }

    setTitleSuffix();
    wait (waits.beforeStepResetMs);
    // After success and failure alike the wizard returns to no step, and the ports are forgotten
    // before continueAfter, so whatever the flow starts next does not inherit them.
    setStep (WizardStep::none);
    wait (waits.afterStepResetMs);
    session.forgetPorts();
    setStatusText ("Firmware Upgrade");
    continueAfter (WizardStep::upgrade, result.wasOk() ? StepEnd::succeeded : StepEnd::fellShort);
}
}
