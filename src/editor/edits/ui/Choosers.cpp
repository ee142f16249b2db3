#include "Choosers.h"
#include "../ChooserItems.h"

namespace
{
    void addItems (juce::ComboBox& box, const juce::StringArray& items)
    {
        box.addItemList (items, 1);
    }
}

CtPtclComboBox::CtPtclComboBox (const OrvPlus& model) : KeyboardComboBox (juce::String())
{
    addItems (*this, ChooserItems::protocolFamilies());
    setSelectedItemIndex (model.getProtocolFlag(), juce::dontSendNotification);
    setEnabled (isUserDefined (model.getProtocol()));
}

CtModeComboBox::CtModeComboBox (const OrvPlus& model) : KeyboardComboBox (juce::String())
{
    addItems (*this, ChooserItems::modes());
    setSelectedItemIndex (familyIndex (model.getProtocol()), juce::dontSendNotification);
}

CtMckComboBox::CtMckComboBox (const OrvPlus& model) : KeyboardComboBox (juce::String())
{
    addItems (*this, ChooserItems::dawReferences());
    setSelectedItemIndex ((int) model.getDawMode(), juce::dontSendNotification);

    const auto p = model.getProtocol();
    setEnabled (p == Protocol::mackie || p == Protocol::usrdefMcp);
}
