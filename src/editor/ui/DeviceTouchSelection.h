#pragma once

#include "../DeviceTouchInput.h"

class ContentComponent;
class MappableButton;

// The panel's half of touch to select: what the device sends on its input port selects the
// control that sends it (TouchSelection.h decides which, and where the surface must be), shown
// by re-binding the surface's groups and then selecting the control's button as a click does,
// which lights the group's buttons and fills the lists. A message that matches no control, and
// anything under the HUI family, changes nothing.
class DeviceTouchSelection
{
public:
    explicit DeviceTouchSelection (ContentComponent&);

    // Listens to the device's input port of this name (the chosen output port's name).
    void listenTo (const juce::String& portName)   { input.listenTo (portName); }
    DeviceTouchInput& getInput() noexcept          { return input; }

    // What a message from the device does; true when it selected a control.
    bool touch (const juce::MidiMessage&);

private:
    MappableButton* buttonShowing (int controlId);

    ContentComponent& panel;
    DeviceTouchInput input;

    JUCE_DECLARE_NON_COPYABLE (DeviceTouchSelection)
};
