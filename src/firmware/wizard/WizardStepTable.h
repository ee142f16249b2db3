#pragma once

#include "WizardFlow.h"
#include <optional>

namespace tarvik
{
    // A state of the wizard's steps: the last completed step, and the buttons held off beside
    // what it enables.
    struct StepState
    {
        WizardStep completed = WizardStep::none;
        ClosedSteps closed = ClosedSteps::none;

        bool operator== (const StepState& other) const noexcept
        {
            return completed == other.completed && closed == other.closed;
        }
    };

    // One step as the state machine of the wizard sees it: the state it starts from (shown
    // until its first wait), and the state each way of ending leaves. No state means the step
    // leaves the one it reached: after its waits, that is every button enabled.
    struct StepRule
    {
        StepState startsFrom;
        std::optional<StepState> afterSuccess, afterFallingShort, afterStop;

        // After its end the steps go back to the start (the upgrade: a device is done).
        bool returnsToStart = false;
    };

    // The rule of one of the five steps.
    const StepRule& stepRule (WizardStep);

    // The state a step leaves when it has ended so; nothing for a step given up for a close.
    std::optional<StepState> stateAfter (WizardStep, StepEnd);
}
