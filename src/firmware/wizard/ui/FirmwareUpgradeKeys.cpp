// The wizard's keys: the hidden mode keys, Escape and F1, forwarded to its flow.
#include "FirmwareUpgradeComponent.h"
#include "WizardDialogs.h"

namespace tarvik
{
namespace wizardkeys
{
    // The hidden keys that switch the wizard's factory modes (single letters, case ignored).
    constexpr juce::juce_wchar allPorts = 'P';
    constexpr juce::juce_wchar repeat = 'R';
    constexpr juce::juce_wchar automatic = 'A';
    constexpr juce::juce_wchar offline = 'O';
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        steps.getFlow().requestStop();
    }
    else if (key == juce::KeyPress::F1Key)
    {
        wizardDialogs().showMessage (juce::MessageBoxIconType::NoIcon, "\n \nTarvik Firmware Upgrader\n\nV1.35  Build 78",
                                     "Firmware upgrader of Zelvix Mapora for the Tarvik product range.");
    }
    else if (! key.getModifiers().isCtrlDown() && ! key.getModifiers().isAltDown()
             && ! key.getModifiers().isCommandDown())
    {
        handleModeKey (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()));
    }

    return juce::Component::keyPressed (key);
}

void FirmwareUpgradeComponent::handleModeKey (juce::juce_wchar letter)
{
    auto& flow = steps.getFlow();

    switch (letter)
    {
        case wizardkeys::allPorts:
            flow.toggleAllPorts();
            showTitle (flow.titleAfterAllPortsKey());
            break;

        case wizardkeys::repeat:
            flow.toggleRepeat();
            break;

        case wizardkeys::automatic:
            flow.toggleAutomatic();
            break;

        case wizardkeys::offline:
            flow.toggleOnline();
            showTitle (flow.titleAfterOfflineKey());
            break;

        default:
            break;
    }
}
}
