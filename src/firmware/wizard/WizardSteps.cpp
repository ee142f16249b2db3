/*
 * Runs the wizard's steps between the upgrade session, which does the work, and the view, which
 * asks and shows. A step shows its starting state with begin, keeps the buttons off during its
 * waits, and reports its ending to finish, which applies the step table and runs whatever step the
 * flow names next. Waits run the message loop, so keys and close requests can arrive in the middle
 * of a step, and code after a wait has to look at the state afresh.
 */
#include "WizardSteps.h"
#include "../catalogue/FirmwareCatalogue.h"
#include "../../shell/MessageLoopWait.h"

namespace tarvik
{
namespace
{
    // The status line once an upgrade has ended, whatever its outcome.
    const char* const upgradeEndedStatus = "Firmware Upgrade";
}

// The flow shares the mode flags by reference, but the session takes the timing by value: a later
// change to the shared timing does not reach it.
WizardSteps::WizardSteps (WizardSession& s, WizardView& v, ProductId product, bool online)
    : shared (s), view (v), flow (s.modes, online), session (*this, product, s.timing),
      catalogue (online ? juce::ValueTree (CatalogueIds::firmwares) : juce::ValueTree())
{
}

WizardSteps::~WizardSteps()
{
    // Members are destroyed after this body, so the session can still supply its timing here.
    resetUpgradePorts (session.getTiming().portReset);
}

void WizardSteps::run (WizardStep step)
{
    switch (step)
    {
        case WizardStep::connect:          connect(); break;
        case WizardStep::erase:            erase(); break;
        case WizardStep::activate:         activate(); break;
        case WizardStep::obtainFirmware:   obtainFirmware(); break;
        case WizardStep::upgrade:          upgrade(); break;
        case WizardStep::none:             break;
    }
}

//==============================================================================
void WizardSteps::connect()
{
    RunningStep running (*this);
    flow.startConnect();
    // Cleared before the search, so a step that ends without a chosen port leaves no earlier name
    // behind.
    session.setDevicePort ({});
    begin (WizardStep::connect);
    setBusy (true);
    searchForDevices();
    setBusy (false);

    // A close asked for during the search is not followed by a question.
    if (isCloseRequested())
        return finish (WizardStep::connect, StepEnd::abandoned);

    const auto name = view.choosePort ({});

    if (! name.has_value())
    {
        showTitleSuffix();
        return finish (WizardStep::connect, StepEnd::stopped);
    }

    // In all-ports mode connect can succeed for an unknown device. This flag then turns the ending
    // into fellShort, which shows the connected state but keeps automatic mode from going on to
    // Erase.
    const bool recognised = ProductId::fromPortName (*name).isKnown();
    const auto connected = session.connect (*name, shared.modes.allPorts);

    if (connected.failed())
    {
        view.showBox (wizardBoxFor (connected.getFailure()));
        return finish (WizardStep::connect, StepEnd::stopped);
    }

    showTitleSuffix (session.getProduct().displayName());
    finish (WizardStep::connect, recognised ? StepEnd::succeeded : StepEnd::fellShort);
}

void WizardSteps::searchForDevices()
{
    // A device that is never found does not stop the step: the user may still pick a port.
    flow.searchForDevices ([this] { return portnames::deviceInputs (shared.modes.allPorts); },
                           [this] (int n)
                           {
                               // The pause comes first, so "(1)" appears when the first wait is
                               // over, just before the next look.
                               wait (session.getTiming().steps.deviceSearchMs);
                               showTitleSuffix (WizardFlow::searchWaitSuffix (n));
                           });
}

void WizardSteps::erase()
{
    RunningStep running (*this);
    begin (WizardStep::erase);
    setBusy (true);
    const bool entered = session.enterUpgradeMode();
    setBusy (false);

    // A failure is not shown: the next step's chooser tells whether an upgrade port is there.
    finish (WizardStep::erase, entered ? StepEnd::succeeded : StepEnd::fellShort);
}

void WizardSteps::activate()
{
    RunningStep running (*this);
    begin (WizardStep::activate);
    setBusy (true);
    wait (session.getTiming().steps.beforeActivateMs);
    session.handler();

    if (isCloseRequested())
    {
        // An abandoned ending sets no state, so the buttons have to be released here.
        setBusy (false);
        return finish (WizardStep::activate, StepEnd::abandoned);
    }

    // The chooser is shown with the buttons still off, unlike at Connect, where they are released
    // before it.
    const auto chosen = view.choosePort (upgradePortName);
    setBusy (false);

    if (! chosen.has_value())
        return finish (WizardStep::activate, StepEnd::stopped);

    const auto activated = session.activate (*chosen, shared.modes.allPorts);

    // A failure does not return early: fellShort puts the steps back to the erased state, while
    // automatic mode still moves on to the image.
    if (activated.failed())
        view.showBox (wizardBoxFor (activated.getFailure()));

    finish (WizardStep::activate, activated.wasOk() ? StepEnd::succeeded : StepEnd::fellShort);
}

void WizardSteps::upgrade()
{
    RunningStep running (*this);
    const auto& waits = session.getTiming().steps;
    begin (WizardStep::upgrade);
    session.handler();
    setBusy (true);

    // The flag is true just for the upload call, so a close request arriving meanwhile gets the
    // box with the time left; it is restored before the waits that follow.
    const auto result = [this]
    {
        const juce::ScopedValueSetter<bool> duringUpload (uploading, true);
        return session.upload();
    }();
    wait (waits.afterUploadMs);
    setBusy (false);
    view.showStatus (upgradeEndedStatus);

    if (result.wasOk())
    {
        imageWritten();

        if (flow.announcesSuccess())
            view.showBox (upgradeSucceededBox());

        wait (waits.afterSuccessMs);
    }
    else
    {
        view.showBox (wizardBoxFor (result.getFailure()));
    }

    finish (WizardStep::upgrade, result.wasOk() ? StepEnd::succeeded : StepEnd::fellShort);
}

//==============================================================================
void WizardSteps::begin (WizardStep step)
{
    // Has to come before setBusy (true): setStep replaces the button set and would turn buttons
    // back on during the wait.
    const auto from = stepRule (step).startsFrom;
    setStep (from.completed, from.closed);
}

void WizardSteps::finish (WizardStep step, StepEnd end)
{
    // Without a state the buttons stay as the step left them.
    if (const auto state = stateAfter (step, end))
        setStep (state->completed, state->closed);

    // Goes before the choice of the next step, so a repeated Connect starts with the ports
    // forgotten. The upgrade was counted by setStep above, and going back to none leaves that
    // count alone.
    if (stepRule (step).returnsToStart)
        returnToStart();

    // Automatic steps nest: each runs inside the finish of the one before, whose RunningStep is
    // still alive, so the first step returns when the whole chain has ended.
    if (const auto next = flow.nextStep (step, end))
        run (*next);
}

void WizardSteps::returnToStart()
{
    const auto& waits = session.getTiming().steps;
    showTitleSuffix();
    wait (waits.beforeStepResetMs);
    setStep (WizardStep::none);
    wait (waits.afterStepResetMs);
    session.forgetPorts();
    view.showStatus (upgradeEndedStatus);
}

void WizardSteps::setStep (WizardStep completed, ClosedSteps closed)
{
    flow.setStep (completed, closed);
    view.showStepState();
}

void WizardSteps::setBusy (bool b)
{
    flow.setBusy (b);
    view.showStepState();
}

void WizardSteps::showTitleSuffix (const juce::String& suffix)
{
    view.showTitle (flow.title (suffix));
}

void WizardSteps::requestClose()
{
    // Set before anything is shown, so a running step finds it after its wait and automatic mode
    // starts nothing more.
    flow.requestClose();

    // The close still waits for the upload's end; the user is told why nothing happens yet.
    if (uploading)
        view.showBox (uploadRunsOnBox (session.handler().estimatedMillisecondsLeft()));

    // While a step runs the callback is held back here, since closing would pull the session from
    // under it.
    if (! isStepRunning() && onCloseAllowed != nullptr)
        onCloseAllowed();
}

void WizardSteps::wait (int milliseconds)
{
    messageloop::runFor (milliseconds);
}

void WizardSteps::setStatusText (const juce::String& text)
{
    view.showStatus (text);
}

void WizardSteps::setUploadProgress (juce::uint32 done, juce::uint32 total)
{
    // Moves the progress alone; the buttons that upgrade() turned off stay off.
    flow.setUploadProgress (done, total);
    view.showStepState();
}
}
