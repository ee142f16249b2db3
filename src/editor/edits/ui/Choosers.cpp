/*
 * Fills a combo box from a chooser without notifying listeners; ids start at 1 because JUCE
 * reserves 0 for no selection.
 */
#include "Choosers.h"

ChooserComboBox::ChooserComboBox (const ChooserItems::Chooser& chooser) : KeyboardComboBox (juce::String())
{
    addItemList (chooser.items, 1);
    setSelectedItemIndex (chooser.selected, juce::dontSendNotification);
    setEnabled (chooser.enabled);
}
