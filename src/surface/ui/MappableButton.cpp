#include "MappableButton.h"
#include "../../model/MappingIds.h"
#include "../ControlTitles.h"
#include "../MappingText.h"
#include "ButtonTextFit.h"

MappableButton::MappableButton (const juce::String& name, OrvPlus& m, const SelectionState& s)
    : juce::TextButton (name), model (m), selection (s)
{
    setColour (juce::TextButton::buttonOnColourId, juce::Colours::lightskyblue);
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff292939));
    updateAccessibleTitle();
}

MappableButton::~MappableButton()
{
    boundControl.removeListener (this);
}

void MappableButton::clicked (const juce::ModifierKeys& modifiers)
{
    // Called just before the listeners hear of the click; a click from the keyboard carries no
    // mouse button.
    popupMenuClick = modifiers.isPopupMenu();
}

// The text whole wherever narrowing lets it fit: a jog key is 45 pixels wide.
void MappableButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    buttonText::paint (g, *this, highlighted, down);
}

void MappableButton::setAttachedLabel (juce::Label* label)   { attachedLabel = label; }
void MappableButton::setControlNumber (int number)            { controlNumber = placeNumber = number; updateAccessibleTitle(); }
void MappableButton::setKind (ControlKind k)                  { kind = k; }

void MappableButton::bindToControl (const juce::ValueTree& control)
{
    bindToControl (control, intProperty (control, MappingIds::id));
}

void MappableButton::bindToControl (const juce::ValueTree& control, int placeId)
{
    boundControl.removeListener (this);
    controlNumber = intProperty (control, MappingIds::id);
    placeNumber = placeId;
    boundControl = control;
    boundControl.addListener (this);
    updateText();
}

// The model writes the working tables before the node, so the text read here is the edit's.
void MappableButton::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree == boundControl)
        updateText();
}

// The node's properties may hold decimal strings (maps read from files); the model's integer
// reading of them is the one the values' conversion gives, without its overflow.
int MappableButton::getControlValue() const    { return intProperty (boundControl, MappingIds::value); }
int MappableButton::getControlValue1() const   { return intProperty (boundControl, MappingIds::value1); }
int MappableButton::getControlValue2() const   { return intProperty (boundControl, MappingIds::value2); }

void MappableButton::updateText()
{
    const auto shown = mappingText();
    updateAccessibleTitle();
    setDescription (isControlId (controlNumber) ? controlDescription (shown) : juce::String());

    if (attachedLabel != nullptr)
        attachedLabel->setText (shown, juce::dontSendNotification);
    else
        setButtonText (shown);
}

juce::String MappableButton::mappingText()
{
    return ::mappingText (model, kind, controlNumber, boundControl, selection.jogMode);
}

// A screen reader names the physical control the button stands for, which a layer, bank or
// jog-mode change alters, and reads what it sends as the description.
void MappableButton::updateAccessibleTitle()
{
    setTitle (isControlId (controlNumber) ? controlTitle (controlNumber) : editorButtonTitle (controlNumber));
}
