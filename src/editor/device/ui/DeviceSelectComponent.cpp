/*
 * Lets the user pick one of the accepted output ports and ends the enclosing dialog with the
 * outcome. The chosen name is kept in step with the list's text from three sides: the constructor,
 * the user's choice and the follower's callback when the ports change. Select and Return share one
 * path, which checks the name before it ends the dialog.
 */
#include "DeviceSelectComponent.h"
#include "../DeviceNames.h"

DeviceSelectComponent::DeviceSelectComponent()
    : juce::Component ("DeviceSelectComponent"),
      follower (deviceList, { [] { return acceptedOutputPortNames(); },
                              [] (const juce::StringArray&) { return 0; },
                              [this] { selectedDeviceName = deviceList.getText(); } })
{
    addAndMakeVisible (selectButton);
    selectButton.setButtonText ("Select");
    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("Cancel");
    addAndMakeVisible (deviceList);

    deviceList.addItemList (acceptedOutputPortNames(), 1);
    // Selected silently, as no listener is attached yet; the name is therefore read by hand on the
    // next line.
    deviceList.setSelectedItemIndex (0, juce::dontSendNotification);
    selectedDeviceName = deviceList.getText();

    selectButton.addListener (this);
    cancelButton.addListener (this);
    deviceList.addListener (this);
    deviceList.onReturn = [this] { buttonClicked (&selectButton); };
    setSize (300, 200);
}

DeviceSelectComponent::~DeviceSelectComponent() = default;

void DeviceSelectComponent::paint (juce::Graphics&)
{
    // Nothing: the dialog window's background shows through.
}

void DeviceSelectComponent::resized()
{
    deviceList.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    // At 300 x 200 the strip covers x -10 to 290 and y 160 to 190, so Cancel gets x 190 to 290 and
    // Select 90 to 190.
    auto strip = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (strip.removeFromRight (100));
    selectButton.setBounds (strip.removeFromRight (100));
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    selectedDeviceName = deviceList.getText();
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    // Null when no DialogWindow holds this component; the buttons then do nothing.
    auto* window = findParentComponentOfClass<juce::DialogWindow>();

    if (button == &cancelButton)
    {
        // As the window's close button: hiding the modal window ends its run with 0.
        if (window != nullptr)
            window->closeButtonPressed();
    }
    else if (button == &selectButton && isAcceptedDeviceName (deviceList.getText()))
    {
        if (window != nullptr)
            window->exitModalState (1);
    }
}
