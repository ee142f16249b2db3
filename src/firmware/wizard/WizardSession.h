#pragma once

#include "../catalogue/ServerSettings.h"
#include "UpgradeSession.h"
#include "WizardFlow.h"

namespace tarvik
{
    // What every firmware wizard of one program shares: the factory modes its hidden keys switch
    // (they outlive a wizard; some are reset as one opens), every wait of a wizard and of the
    // upgrade it runs (tests shorten them), and the firmware server its online step reads.
    // Whoever opens wizards keeps one for as long as it may open them and hands it to each.
    // Message thread only.
    struct WizardSession
    {
        WizardModeFlags modes;
        UpgradeTiming timing;
        juce::String serverBase = firmwareServerBase();

        // The Windows version number, stored as a wizard opens.
        int operatingSystemIndex = 0;

        // What a wizard resets as it opens: all-ports mode, the stop request and the counter;
        // the operating-system index is stored anew.
        void startWizard();
    };
}
