// The wizard's title and its keys: the hidden mode keys, Escape and F1, forwarded to the flow.
#include "FirmwareUpgradeComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"

namespace tarvik
{
void FirmwareUpgradeComponent::setTitleSuffix (const juce::String& suffix)
{
    applyTitle (flow.title (suffix));
}

void FirmwareUpgradeComponent::applyTitle (const juce::String& text)
{
    // Kept here as well, so that getTitleText answers even while the component is in no window.
    titleText = text;

    // Null until the component sits inside a DialogWindow; then only the stored text changes.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->setName (text);
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        // Escape asks the flow to stop; it does not close the window from here.
        flow.requestStop();
    }
    else if (key == juce::KeyPress::F1Key)
    {
        showBox (juce::MessageBoxIconType::NoIcon, "\n \nTarvik Firmware Upgrader\n\nV1.35  Build 78",
                 "Firmware upgrader of Zelvix Mapora for the Tarvik product range.");
    }
    else if (! key.getModifiers().isCtrlDown() && ! key.getModifiers().isAltDown()
             && ! key.getModifiers().isCommandDown())
    {
        // Upper-casing makes p and P the same key. Shift is not among the excluded modifiers, so
        // Shift+A works like A.
        handleModeKey (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode()));
    }

    // The base class returns false, so handled keys also travel on to the parent components.
    return juce::Component::keyPressed (key);
}

void FirmwareUpgradeComponent::handleModeKey (juce::juce_wchar letter)
{
    // Only the all-ports and offline keys change the title; other letters fall through to the
    // default and do nothing.
    switch (letter)
    {
        case wizardkeys::allPorts:
            flow.toggleAllPorts();
            applyTitle (flow.titleAfterAllPortsKey());
            break;

        case wizardkeys::repeat:
            flow.toggleRepeat();
            break;

        case wizardkeys::automatic:
            flow.toggleAutomatic();
            break;

        case wizardkeys::offline:
            flow.toggleOnline();
            applyTitle (flow.titleAfterOfflineKey());
            break;

        default:
            break;
    }
}
}
