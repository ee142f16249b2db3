/*
 * Resets some shared modes for an opening wizard; busy, automatic and repeat carry over.
 */
#include "WizardSession.h"

namespace tarvik
{
void WizardSession::startWizard()
{
    modes.allPorts = false;
    modes.stopRequested = false;
    modes.completedUpgrades = 0;
    operatingSystemIndex = (int) juce::SystemStats::getOperatingSystemType() - (int) juce::SystemStats::Windows;
}
}
