/*
 * Lists the output ports a device may be reached through, preselects one and lets the user confirm
 * or cancel. The constructor fills the box and calls preselect; its result decides whether
 * automatic mode presses OK by itself. Each path that changes the selection also copies the box's
 * text into selectedName, which the OK button is judged by. The dialog ends through finish, with 1
 * for OK and 0 for Cancel.
 */
#include "DeviceSelectComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"
#include "../../link/MidiPorts.h"

namespace tarvik
{
DeviceSelectComponent::DeviceSelectComponent (const juce::String& preferred)
    : preferredName (preferred),
      follower (comboBox, { [] { return portnames::chooserOutputs(); },
                            [this] (const juce::StringArray& names) { return portnames::refreshFallbackIndex (names, preferredName); },
                            [this] { selectedName = comboBox.getText(); } })
{
    const auto names = portnames::chooserOutputs();

    // Ids start at 1 because a juce::ComboBox keeps id 0 for "nothing selected".
    for (int i = 0; i < names.size(); ++i)
        comboBox.addItem (names[i], i + 1);

    // preselect stands first so that it runs in manual mode too; behind the flag, the box would
    // open with nothing selected.
    if (preselect() && WizardModes::automatic)
        pressOkSoon();
}

DeviceSelectComponent::~DeviceSelectComponent() = default;

bool DeviceSelectComponent::preselect()
{
    // With no text to match, the first item will do; an empty list returns false, so OK is not
    // pressed.
    if (preferredName.isEmpty())
    {
        comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
        selectedName = comboBox.getText();
        return comboBox.getNumItems() > 0;
    }

    // A device that has just switched may still be enumerating: three looks, a short pause
    // between them.
    constexpr int tries = 3;

    for (int attempt = 0; attempt < tries; ++attempt)
    {
        // Exactly one port of the system must hold the text (two devices in upgrade mode are
        // one too many); then the first listed item holding it is chosen.
        if (portnames::preselectedIndex (midiports::ports().getOutputNames(), preferredName) >= 0)
        {
            for (int i = 0; i < comboBox.getNumItems(); ++i)
            {
                if (comboBox.getItemText (i).contains (preferredName))
                {
                    // No notification means that comboBoxChanged does not run, hence the copy by
                    // hand on the next line.
                    comboBox.setSelectedItemIndex (i, juce::dontSendNotification);
                    selectedName = comboBox.getText();
                    return true;
                }
            }
        }

        for (int i = 0; i < 3; ++i)
            juce::Thread::sleep (WizardModes::timing.steps.chooserSleepMs);
    }

    // The first item is now only a fallback, so false keeps automatic mode from confirming it.
    wizardDialogs().showBox (wizardBoxFor ({ UpgradeFailureKind::targetNotFound, upgradetext::cannotFindTarget }));
    comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    selectedName = comboBox.getText();
    return false;
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    selectedName = comboBox.getText();
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        // A refused choice leaves the dialog open for another one.
        if (portnames::chooserAccepts (selectedName, preferredName))
            finish (1);
    }
    else if (button == &cancelButton)
    {
        for (int i = 0; i < 6; ++i)
            juce::Thread::sleep (WizardModes::timing.steps.chooserSleepMs);

        finish (0);
    }
}
}
