#include "ValueListsPanel.h"
#include "../../../surface/ui/MappableButton.h"
#include "LabelledBox.h"

namespace
{
    // In the panel: x 50, 168 and 316, the boxes 60 above its bottom and their labels 18 above them.
    constexpr int typeX = 0, channelX = 118, numberX = 266, labelHeight = 18, boxHeight = 22;
}

ValueListsPanel::ValueListsPanel (EditorSession& s, PanelView& v) : session (s), view (v)
{
    for (auto [label, box] : { std::pair<juce::Label*, juce::ComboBox*> { &numberLabel, &numberBox },
                               { &channelLabel, &channelBox }, { &typeLabel, &typeBox } })
        addLabelledBox (*this, *label, *box, *this);

    numberBox.setTextWhenNoChoicesAvailable ("(please select a control)");
    setInterceptsMouseClicks (false, true);
}

ValueListsPanel::~ValueListsPanel() = default;

juce::Rectangle<int> ValueListsPanel::boundsInPanel (int panelHeight)
{
    return { 50, panelHeight - 60 - labelHeight, numberX + 200, labelHeight + boxHeight };
}

void ValueListsPanel::resized()
{
    const auto place = [] (juce::Label& label, juce::Component& box, int x, int width)
    {
        box.setBounds (x, labelHeight, width, boxHeight);
        label.setBounds (x, 0, width, 22);
    };

    place (typeLabel, typeBox, typeX, 110);
    place (channelLabel, channelBox, channelX, 140);
    place (numberLabel, numberBox, numberX, 200);
}

void ValueListsPanel::showProtocol (Protocol p)
{
    for (auto [id, label, box] : { std::tuple<ValueListId, juce::Label*, juce::ComboBox*> { ValueListId::type, &typeLabel, &typeBox },
                                   { ValueListId::channel, &channelLabel, &channelBox }, { ValueListId::number, &numberLabel, &numberBox } })
    {
        label->setText (valueListLabel (id, p), juce::dontSendNotification);
        box->setTitle (label->getText());
    }
}

juce::ComboBox& ValueListsPanel::boxFor (ValueListId id)
{
    switch (id)
    {
        case ValueListId::type:     return typeBox;
        case ValueListId::channel:  return channelBox;
        case ValueListId::number:
        default:                    return numberBox;
    }
}

ValueListId ValueListsPanel::idOf (const juce::ComboBox& box) const
{
    return &box == &typeBox ? ValueListId::type : &box == &channelBox ? ValueListId::channel : ValueListId::number;
}

void ValueListsPanel::fill (juce::ComboBox& box, MappableButton& button)
{
    const auto list = session.list (idOf (box), button.getPlaceNumber());
    box.clear (juce::dontSendNotification);
    box.addItemList (list.items, 1);
    box.setEnabled (list.enabled);

    if (list.selected >= 0)
        box.setSelectedItemIndex (list.selected, juce::dontSendNotification);

    button.updateText();
}

void ValueListsPanel::fillAll (MappableButton& button)
{
    if (! isControlId (button.getPlaceNumber()))
        return;

    fill (typeBox, button);
    fill (numberBox, button);
    fill (channelBox, button);
}

void ValueListsPanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* selected = view.selectedButton();

    if (selected == nullptr)
        return;

    const auto list = idOf (*box);
    const auto position = list == ValueListId::number ? box->getSelectedItemIndex() : box->getSelectedId() - 1;

    // The session writes; the buttons bound to the control show the change themselves.
    std::vector<ValueListId> listsChanged;
    session.choose (list, selected->getControlNumber(), position, &listsChanged);

    for (auto changed : listsChanged)
        fill (boxFor (changed), *selected);

    view.panelStatus().refresh();
}
