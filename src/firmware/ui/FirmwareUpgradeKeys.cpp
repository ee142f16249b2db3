// The wizard's title rules and its keys: the hidden mode keys, Escape and F1.
#include "FirmwareUpgradeComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"

namespace tarvik
{
namespace
{
    const char* const title = "Firmware Upgrade";
}

juce::String FirmwareUpgradeComponent::titleBase() const
{
    if (WizardModes::repeat)
        return juce::String (title) + "[" + juce::String (WizardModes::completedUpgrades) + "/"
               + juce::String (WizardModes::repeatLimit) + "]";

    return WizardModes::allPorts ? juce::String (title) + "." : juce::String (title);
}

void FirmwareUpgradeComponent::setTitleSuffix (const juce::String& suffix)
{
    applyTitle (suffix.isEmpty() ? titleBase() : titleBase() + ": " + suffix);
}

void FirmwareUpgradeComponent::applyTitle (const juce::String& text)
{
    titleText = text;

    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->setName (text);
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        WizardModes::stopRequested = true;
        WizardModes::repeat = false;
    }
    else if (key == juce::KeyPress::F1Key)
    {
        showBox (juce::MessageBoxIconType::NoIcon, "\n \nTarvik Firmware Upgrader\n\nV1.35  Build 78",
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
    switch (letter)
    {
        case wizardkeys::allPorts:
            WizardModes::allPorts = ! WizardModes::allPorts;
            applyTitle (WizardModes::allPorts ? juce::String (title) + "." : juce::String (title));
            break;

        case wizardkeys::repeat:
            WizardModes::repeat = ! WizardModes::repeat;
            WizardModes::stopRequested = false;
            break;

        case wizardkeys::automatic:
            WizardModes::automatic = ! WizardModes::automatic;
            break;

        case wizardkeys::offline:
        {
            online = ! online;
            auto text = WizardModes::repeat ? titleBase() : juce::String (title);

            if (WizardModes::allPorts)
                text << ".";

            if (! online)
                text << " [M]";

            applyTitle (text);
            break;
        }

        default:
            break;
    }
}
}
