/*
 * Maps the outcomes of an upgrade to message boxes: a failure's kind picks the icon and title,
 * while its text passes through unchanged. The functions keep no state, so a box can be built at
 * any point and handed to the view.
 */
#include "WizardBoxes.h"
#include "../device/UpgradeTexts.h"

namespace tarvik
{
WizardBox wizardBoxFor (const UpgradeFailure& failure)
{
    // There is no default label, so a compiler can warn when a new kind is added without a box.
    switch (failure.kind)
    {
        case UpgradeFailureKind::deviceNotUpgradable:
        case UpgradeFailureKind::deviceInUpgradeMode:   return { BoxIcon::information, "Firmware Upgrade", failure.text };
        case UpgradeFailureKind::notAnUpgradePort:      return { BoxIcon::warning, "Step 3", failure.text };
        case UpgradeFailureKind::upgradePortNotOpened:  return { BoxIcon::information, "Midi Device", failure.text };
        case UpgradeFailureKind::downloadFailed:        return { BoxIcon::warning, "Firmware Download", failure.text };
        case UpgradeFailureKind::fileRefused:           return { BoxIcon::warning, "Load File", failure.text };
        case UpgradeFailureKind::uploadFailed:          return { BoxIcon::warning, "Firmware Upgrade Error", failure.text };
        case UpgradeFailureKind::targetNotFound:        return { BoxIcon::none, {}, failure.text };
        case UpgradeFailureKind::none:                  break;
    }

    // Success has no box of failure.
    jassertfalse;
    // Reached for a result without a failure: a debug build asserts, a release build still returns
    // a plain box.
    return { BoxIcon::none, {}, failure.text };
}

WizardBox uploadRunsOnBox (int millisecondsLeft)
{
    return { BoxIcon::warning, "Firmware Upgrade", upgradetext::uploadCannotBeInterrupted (millisecondsLeft) };
}

WizardBox upgradeSucceededBox()
{
    return { BoxIcon::information, "Firmware Upgrade Success", upgradetext::upgraded };
}
}
