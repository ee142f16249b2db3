#include "DeviceSelectComponent.h"
#include "WizardDialogs.h"
#include "../../../link/MidiPorts.h"
#include "../../../shell/MessageLoopWait.h"

namespace tarvik
{
DeviceSelectComponent::DeviceSelectComponent (const juce::String& preferred, bool pressOkWhenPreselected, int pause)
    : preferredName (preferred),
      pauseMs (pause),
      follower (comboBox, { [] { return portnames::chooserOutputs(); },
                            [this] (const juce::StringArray& names) { return portnames::refreshFallbackIndex (names, preferredName); },
                            [this] { selectedName = comboBox.getText(); } })
{
    const auto names = portnames::chooserOutputs();

    for (int i = 0; i < names.size(); ++i)
        comboBox.addItem (names[i], i + 1);

    if (preselect() && pressOkWhenPreselected)
        pressOkSoon();
}

DeviceSelectComponent::~DeviceSelectComponent() = default;

bool DeviceSelectComponent::preselect()
{
    if (preferredName.isEmpty())
    {
        select (0);
        return comboBox.getNumItems() > 0;
    }

    const auto index = portnames::searchPreselection ([this] { return preferredItemNow(); }, pauseMs);

    if (index >= 0)
    {
        select (index);
        return true;
    }

    wizardDialogs().showBox (wizardBoxFor ({ UpgradeFailureKind::targetNotFound, upgradetext::cannotFindTarget }));
    select (0);
    return false;
}

int DeviceSelectComponent::preferredItemNow() const
{
    // Exactly one port of the system must hold the text (two devices in upgrade mode are one
    // too many); then the first listed item holding it is chosen.
    if (portnames::preselectedIndex (midiports::ports().getOutputNames(), preferredName) < 0)
        return -1;

    for (int i = 0; i < comboBox.getNumItems(); ++i)
        if (comboBox.getItemText (i).contains (preferredName))
            return i;

    return -1;
}

void DeviceSelectComponent::select (int index)
{
    comboBox.setSelectedItemIndex (index, juce::dontSendNotification);
    selectedName = comboBox.getText();
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    selectedName = comboBox.getText();
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    // Once Cancel is on its way, nothing else is taken.
    if (cancelling)
        return;

    if (button == &okButton)
    {
        if (portnames::chooserAccepts (selectedName, preferredName))
            finish (1);
    }
    else if (button == &cancelButton)
    {
        cancelAfterPause();
    }
}

void DeviceSelectComponent::cancelAfterPause()
{
    // The windows stay live for the pause; a click meanwhile has no effect.
    const juce::ScopedValueSetter<bool> pending (cancelling, true);

    for (int i = 0; i < 6; ++i)
        messageloop::runFor (pauseMs);

    finish (0);
}
}
