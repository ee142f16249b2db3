/*
 * Fills the type, channel and number boxes for a surface button, and takes the user's pick back to
 * the session. After a pick, only the lists the session reports as changed are refilled, from the
 * selected button's values. Filling sends no notifications, so it is not taken for a pick.
 */
#include "ContentComponent.h"

// The three lists show what the core's value lists say, and hand the user's choice to the session.

namespace
{
    ControlReading readingOf (const MappableButton& button)
    {
        return { button.getControlNumber(), button.getControlValue(), button.getControlValue1(),
                 button.getControlValue2() };
    }
}

juce::ComboBox& ContentComponent::boxFor (ValueListId id)
{
    switch (id)
    {
        case ValueListId::type:     return typeBox;
        case ValueListId::channel:  return channelBox;
        case ValueListId::number:
        default:                    return numberBox;
    }
}

void ContentComponent::fillValueList (juce::ComboBox& box, MappableButton& button)
{
    const auto id = &box == &typeBox ? ValueListId::type : &box == &channelBox ? ValueListId::channel : ValueListId::number;
    const auto list = valueList (model, id, readingOf (button), selection.jogMode);

    box.clear (juce::dontSendNotification);
    // Ids run from 1 in list order, which applyListChoice relies on when it turns an id back into
    // a position.
    box.addItemList (list.items, 1);
    box.setEnabled (list.enabled);

    // A negative position leaves the box cleared, with nothing selected.
    if (list.selected >= 0)
        box.setSelectedItemIndex (list.selected, juce::dontSendNotification);

    button.updateText();
}

void ContentComponent::refreshValueLists (MappableButton& button)
{
    if (! isControlId (button.getControlNumber()))
        return;

    fillValueList (typeBox, button);
    fillValueList (numberBox, button);
    fillValueList (channelBox, button);
}

void ContentComponent::applyListChoice (juce::ComboBox& box)
{
    auto* selected = selectedButton();

    if (selected == nullptr)
        return;

    const auto list = &box == &typeBox ? ValueListId::type : &box == &channelBox ? ValueListId::channel : ValueListId::number;
    // Both forms give a position from 0: the third item has index 2 and id 3. With nothing
    // selected, both give -1.
    const auto position = list == ValueListId::number ? box.getSelectedItemIndex() : box.getSelectedId() - 1;

    // The session writes; the buttons bound to the control show the change themselves.
    std::vector<ValueListId> listsChanged;
    session.choose (list, selected->getControlNumber(), position, &listsChanged);

    for (auto changed : listsChanged)
        fillValueList (boxFor (changed), *selected);
}
