#pragma once

#include "../../../link/ui/PortListFollower.h"
#include "../../../link/ui/ReturnChoosesComboBox.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The content of the "Connect" dialog: the MIDI output ports whose names look like a device of
// the maker's range, and the one the user picks. It opens no port; the panel stores the chosen
// name in the model after the dialog ends with 1 (Select). Cancel, Escape and the close button
// end it with 0. While it is open the list follows the ports as devices come and go.
class DeviceSelectComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ComboBox::Listener
{
public:
    DeviceSelectComponent();
    ~DeviceSelectComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& getDeviceList()    { return deviceList; }
    juce::Button& getSelectButton()    { return selectButton; }
    juce::Button& getCancelButton()    { return cancelButton; }

    // Reads the ports again now, as the dialog does about once a second; true when the list changed.
    bool refreshDeviceList()            { return follower.refreshNow(); }

    // The name chosen in the list; what the panel reads after the dialog.
    juce::String selectedDeviceName;

private:
    ReturnChoosesComboBox deviceList;
    juce::TextButton cancelButton, selectButton;
    PortListFollower follower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
