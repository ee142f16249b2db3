#pragma once

#include "../ListTypeAhead.h"
#include "KeyboardComboBox.h"

// One of the three message-parameter lists; the panel fills it and handles its choices. While it
// is open, typing digits highlights the item of that number (60 in a number list), which Return
// then chooses.
class MapComboBox : public KeyboardComboBox
{
public:
    MapComboBox();
    ~MapComboBox() override;

    void showPopup() override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The items as the list shows them.
    juce::StringArray itemTexts() const;

private:
    class PopupKeys;
    void jumpTo (int position);
    void passOnKeysTypedWhileReopening();

    std::unique_ptr<PopupKeys> popupKeys;
    juce::Component::SafePointer<juce::Component> openPopup;
    ListTypeAhead typeAhead;
    bool jumping = false;
    bool reopening = false;
    juce::Array<juce::KeyPress> keysTypedWhileReopening;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapComboBox)
};
