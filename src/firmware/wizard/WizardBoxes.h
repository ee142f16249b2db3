#pragma once

#include "UpgradeFailure.h"

namespace tarvik
{
    // The icon of a wizard's message box; the wizard's dialogs turn it into JUCE's.
    enum class BoxIcon
    {
        none,
        information,
        warning
    };

    // A message box as the wizard shows it.
    struct WizardBox
    {
        BoxIcon icon = BoxIcon::none;
        juce::String title, text;

        bool operator== (const WizardBox& other) const
        {
            return icon == other.icon && title == other.title && text == other.text;
        }
    };

    // The box that tells a failure: chosen by its kind, with its text as it is.
    WizardBox wizardBoxFor (const UpgradeFailure&);

    // The box a close request gets while an upload runs, with the time it has still to run.
    WizardBox uploadRunsOnBox (int millisecondsLeft);

    // The box after an upload that succeeded (not shown in automatic mode).
    WizardBox upgradeSucceededBox();
}
