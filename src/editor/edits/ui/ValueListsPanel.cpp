#include "ValueListsPanel.h"
#include "LabelledBox.h"

namespace
{
    // In the panel: x 50, 168 and 316, the boxes 60 above its bottom and their labels 18 above them.
    constexpr int typeX = 0, channelX = 118, numberX = 266, labelHeight = 18, boxHeight = 22;
}

ValueListsPanel::ValueListsPanel (EditorSession& s) : session (s)
{
    for (auto [label, box] : { std::pair<juce::Label*, juce::ComboBox*> { &numberLabel, &numberBox },
                               { &channelLabel, &channelBox }, { &typeLabel, &typeBox } })
        addLabelledBox (*this, *label, *box, *this);

    numberBox.setTextWhenNoChoicesAvailable ("(please select a control)");
    setInterceptsMouseClicks (false, true);
    showProtocol();
    fillAll();
    session.addListener (this);
}

ValueListsPanel::~ValueListsPanel()
{
    session.removeListener (this);
}

void ValueListsPanel::sessionChanged (const SessionChange& change)
{
    if (change.has (SessionChange::protocol | SessionChange::map | SessionChange::history))
        showProtocol();

    if (change.reachesLists())
        fillAll();
}

juce::Rectangle<int> ValueListsPanel::boundsInPanel (int panelHeight)
{
    // For a panel 600 high the row starts at 522 and is 40 high, which puts the boxes at 540, 60
    // above the bottom. The width ends where the number list does, at 266 + 200.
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

void ValueListsPanel::showProtocol()
{
    const auto p = session.model().getProtocol();

    for (auto [id, label, box] : { std::tuple<ValueListId, juce::Label*, juce::ComboBox*> { ValueListId::type, &typeLabel, &typeBox },
                                   { ValueListId::channel, &channelLabel, &channelBox }, { ValueListId::number, &numberLabel, &numberBox } })
    {
        label->setText (valueListLabel (id, p), juce::dontSendNotification);
        box->setTitle (label->getText());
    }
}

ValueListId ValueListsPanel::idOf (const juce::ComboBox& box) const
{
    // Any box that is neither type nor channel counts as the number list, matching the default in
    // boxFor.
    return &box == &typeBox ? ValueListId::type : &box == &channelBox ? ValueListId::channel : ValueListId::number;
}

void ValueListsPanel::fill (juce::ComboBox& box, int n)
{
    const auto list = session.list (idOf (box), n);
    box.clear (juce::dontSendNotification);
    box.addItemList (list.items, 1);
    box.setEnabled (list.enabled);

    if (list.selected >= 0)
        box.setSelectedItemIndex (list.selected, juce::dontSendNotification);
}

void ValueListsPanel::fillAll()
{
    // Nothing listed yet (or no control's place clicked): the lists stay as they are.
    const auto n = session.listedControl();

    if (! isControlId (n))
        return;

    fill (typeBox, n);
    fill (numberBox, n);
    fill (channelBox, n);
}

void ValueListsPanel::comboBoxChanged (juce::ComboBox* box)
{
    // Only a selected control the map has takes a choice; a control the map lacks is listed for
    // no edit, and a control with no button on the surface is never listed.
    const auto n = session.selection().selectedControl;

    if (n == 0 || n != session.listedControl() || ! getControl (session.model().getCurrentMap(), n).isValid())
        return;

    const auto list = idOf (*box);
    const auto position = list == ValueListId::number ? box->getSelectedItemIndex() : box->getSelectedId() - 1;

    // The session writes and announces; the lists, the buttons and the status line follow it.
    session.choose (list, n, position);
}
