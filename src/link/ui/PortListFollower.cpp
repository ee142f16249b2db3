/*
 * Compares the port names with the items the box shows and rebuilds it only when they differ, so
 * the box itself is the record of the last list.
 */
#include "PortListFollower.h"
#include "../PortChoice.h"

PortListFollower::PortListFollower (juce::ComboBox& b, Source s) : box (b), source (std::move (s))
{
    startTimer (intervalMs);
}

PortListFollower::~PortListFollower()
{
    stopTimer();
}

bool PortListFollower::refreshNow()
{
    if (box.isPopupActive())
        return false;

    const auto names = source.readNames();
    juce::StringArray shown;

    for (int i = 0; i < box.getNumItems(); ++i)
        shown.add (box.getItemText (i));

    if (names == shown)
        return false;

    const auto index = portchoice::indexAfterRefresh (names, box.getText(),
                                                      source.fallback ? source.fallback (names) : 0);
    // The box's own listeners are not told; choiceChanged runs once the new selection is in place.
    box.clear (juce::dontSendNotification);
    box.addItemList (names, 1);
    box.setSelectedItemIndex (index, juce::dontSendNotification);

    if (source.choiceChanged)
        source.choiceChanged();

    return true;
}
