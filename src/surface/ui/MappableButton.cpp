#include "MappableButton.h"
#include "../../model/MappingIds.h"
#include "../ControlTitles.h"
#include "../MappingText.h"

MappableButton::MappableButton (const juce::String& name, OrvPlus& m, const SelectionState& s)
    : juce::TextButton (name), model (m), selection (s)
{
    setColour (juce::TextButton::buttonOnColourId, juce::Colours::lightskyblue);
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff292939));
    updateAccessibleTitle();
}

MappableButton::~MappableButton() = default;

void MappableButton::clicked (const juce::ModifierKeys& modifiers)
{
    // Called just before the listeners hear of the click; a click from the keyboard carries no
    // mouse button.
    popupMenuClick = modifiers.isPopupMenu();
}

void MappableButton::setAttachedLabel (juce::Label* label)   { attachedLabel = label; }
void MappableButton::setControlNumber (int number)            { controlNumber = number; updateAccessibleTitle(); }
void MappableButton::setKind (ControlKind k)                  { kind = k; }

void MappableButton::bindToControl (const juce::ValueTree& control)
{
    controlNumber = intProperty (control, MappingIds::id);
    boundControl = control;
    typeValue.referTo (boundControl.getPropertyAsValue (MappingIds::type, nullptr));
    channelValue.referTo (boundControl.getPropertyAsValue (MappingIds::chan, nullptr));
    value1Value.referTo (boundControl.getPropertyAsValue (MappingIds::value1, nullptr));
    value2Value.referTo (boundControl.getPropertyAsValue (MappingIds::value2, nullptr));
    numberValue.referTo (boundControl.getPropertyAsValue (MappingIds::value, nullptr));
    updateText();
}

// The node's properties may hold decimal strings (maps read from files); the model's integer
// reading of them is the one the values' conversion gives, without its overflow.
int MappableButton::getControlValue() const    { return intProperty (boundControl, MappingIds::value); }
int MappableButton::getControlValue1() const   { return intProperty (boundControl, MappingIds::value1); }
int MappableButton::getControlValue2() const   { return intProperty (boundControl, MappingIds::value2); }

void MappableButton::setChannel (int channel)
{
    applyControlWrite (model, controlNumber, ControlField::channel, channel, kind, selection.jogMode);
    channelValue = channel;
    updateText();
}

void MappableButton::setType (int nibble)
{
    applyControlWrite (model, controlNumber, ControlField::type, nibble, kind, selection.jogMode);
    typeValue = messageTypeKeyOfNibble (nibble);
    updateText();
}

void MappableButton::setNumber (int value)
{
    applyControlWrite (model, controlNumber, ControlField::number, value, kind, selection.jogMode);
    numberValue = value;
    updateText();
}

void MappableButton::setValue1 (Protocol p, ControlKind k, int byte)  { setHuiByte (ControlField::value1, value1Value, p, k, byte); }
void MappableButton::setValue2 (Protocol p, ControlKind k, int byte)  { setHuiByte (ControlField::value2, value2Value, p, k, byte); }

// The working HUI tables belong to usrdef-hui alone; under any other protocol only the node changes.
void MappableButton::setHuiByte (ControlField field, juce::Value& bound, Protocol p, ControlKind k, int byte)
{
    if (p == Protocol::usrdefHui)
        applyControlWrite (model, controlNumber, field, byte, k, selection.jogMode);

    bound = byte;
    updateText();
}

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
