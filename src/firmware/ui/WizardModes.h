#pragma once

#include "../UpgradeSession.h"
#include "../WizardFlow.h"
#include <juce_core/juce_core.h>

namespace tarvik
{
    // The wizard-wide mode flags. They live as long as the program; only some are
    // reset when a wizard opens. Message thread only.
    struct WizardModes
    {
        // Every wizard's flow follows these; the names below are the same flags.
        static inline WizardModeFlags flags {};

        static inline bool& allPorts = flags.allPorts;                // the all-ports key
        static inline bool& stopRequested = flags.stopRequested;      // Escape
        static inline bool& busy = flags.busy;                        // a step is waiting
        static inline bool& automatic = flags.automatic;              // the automatic key
        static inline bool& repeat = flags.repeat;                    // the repeat key
        static inline int& completedUpgrades = flags.completedUpgrades; // in automatic mode
        static inline int operatingSystemIndex = 0;                   // the Windows version number

        static constexpr int repeatLimit = WizardModeFlags::repeatLimit;

        // Every wait of the wizard and of the upgrade it runs; tests shorten them.
        static inline UpgradeTiming timing {};

        // The firmware server the online step reads (a setting of the build).
        static inline juce::String serverBase = firmwareServerBase();

        // What a wizard resets as it opens: all-ports mode, the stop request and the counter;
        // the operating-system index is stored anew.
        static void resetForNewWizard();
    };

    // The hidden keys that switch the wizard's factory modes (single letters, case ignored).
    namespace wizardkeys
    {
        constexpr juce::juce_wchar allPorts = 'P';
        constexpr juce::juce_wchar repeat = 'R';
        constexpr juce::juce_wchar automatic = 'A';
        constexpr juce::juce_wchar offline = 'O';
    }
}
