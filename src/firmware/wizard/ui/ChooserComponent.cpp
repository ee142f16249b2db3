#include "ChooserComponent.h"

namespace tarvik
{
ChooserComponent::ChooserComponent()
{
    setName ("DeviceSelectComponent");
    addAndMakeVisible (comboBox);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (okButton);
    cancelButton.addListener (this);
    okButton.addListener (this);
    comboBox.addListener (this);

    // Return on the list is OK, through the chooser's own handler, so it takes what OK takes.
    comboBox.onReturn = [this] { buttonClicked (&okButton); };
    setSize (300, 200);
}

ChooserComponent::~ChooserComponent()
{
    comboBox.removeListener (this);
    okButton.removeListener (this);
    cancelButton.removeListener (this);
}

void ChooserComponent::resized()
{
    constexpr int margin = 8, boxHeight = 24, stripHeight = 30, buttonWidth = 100;
    comboBox.setBounds (margin, getHeight() / 2 - boxHeight, getWidth() - 2 * margin, boxHeight);

    auto strip = getLocalBounds().removeFromBottom (stripHeight);
    cancelButton.setBounds (strip.removeFromRight (buttonWidth));
    okButton.setBounds (strip.removeFromRight (buttonWidth));
}

void ChooserComponent::finish (int modalResult)
{
    result = modalResult;
    finished = true;

    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (modalResult);
}

void ChooserComponent::pressOkSoon()
{
    // A click is delivered by the message loop, so it lands once the modal dialog runs.
    okPressedItself = true;
    okButton.triggerClick();
}
}
