#include "WizardStepTable.h"

namespace tarvik
{
namespace
{
    constexpr StepState startState { WizardStep::none };
    constexpr StepState connectedState { WizardStep::connect };
    constexpr StepState erasedState { WizardStep::erase };

    // Once the upgrade port is open, Connect (and, from the image on, Erase too) stays off:
    // going back would leave the device waiting in upgrade mode.
    constexpr StepState activatedState { WizardStep::activate, ClosedSteps::connect };
    constexpr StepState imageAwaitedState { WizardStep::activate, ClosedSteps::connectAndErase };
    constexpr StepState imageLoadedState { WizardStep::obtainFirmware, ClosedSteps::connectAndErase };
    constexpr StepState upgradedState { WizardStep::upgrade };

    // The state a step's ending leaves as the step reached it.
    constexpr std::nullopt_t stateAsLeft = std::nullopt;

    const StepRule wizardStepRules[numWizardSteps] = {
        // Connect: an unknown device taken in all-ports mode is connected all the same; a
        // refused device or a cancelled chooser leaves every button on.
        { startState, connectedState, connectedState, stateAsLeft },

        // Erase: whatever the device did, the next step's chooser tells whether it switched.
        { connectedState, erasedState, erasedState, erasedState },

        // Activate: a port refused, not opened or not chosen sends the user back to choose again.
        { erasedState, activatedState, erasedState, erasedState },

        // The image: one that did not arrive leaves the way open to try again.
        { imageAwaitedState, imageLoadedState, stateAsLeft, stateAsLeft },

        // Upgrade: a failed upload shows its box, and the steps start afresh either way.
        { imageLoadedState, upgradedState, stateAsLeft, stateAsLeft, true },
    };
}

const StepRule& stepRule (WizardStep step)
{
    jassert (step != WizardStep::none);
    return wizardStepRules[juce::jlimit (0, numWizardSteps - 1, (int) step)];
}

std::optional<StepState> stateAfter (WizardStep step, StepEnd end)
{
    const auto& rule = stepRule (step);

    switch (end)
    {
        case StepEnd::succeeded:  return rule.afterSuccess;
        case StepEnd::fellShort:  return rule.afterFallingShort;
        case StepEnd::stopped:    return rule.afterStop;
        case StepEnd::abandoned:  break;
    }

    return std::nullopt;
}
}
