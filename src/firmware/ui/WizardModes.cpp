/*
 * Puts three shared mode flags back for a new wizard; busy, automatic and repeat keep their
 * values.
 */
#include "WizardModes.h"

namespace tarvik
{
void WizardModes::resetForNewWizard()
{
    allPorts = false;
    stopRequested = false;
    completedUpgrades = 0;
    operatingSystemIndex = (int) juce::SystemStats::getOperatingSystemType() - (int) juce::SystemStats::Windows;
}
}
