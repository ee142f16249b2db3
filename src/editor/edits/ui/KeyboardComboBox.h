#pragma once

#include "../ListTypeAhead.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A list of the panel that a keyboard user can open: Space, Return or Alt+Down opens it when it
// has the focus, and in the open list the arrows and Return choose. Every item starts with its
// number, and typing digits in the open list highlights the item of that number (60 in a number
// list, 4 for User Define), which Return then chooses. Every other key goes on to the panel as
// before (S still sends).
class KeyboardComboBox : public juce::ComboBox
{
public:
    explicit KeyboardComboBox (const juce::String& name = {});
    ~KeyboardComboBox() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void showPopup() override;

    // Opens the list as a key does: the item it opens on stays highlighted wherever the pointer
    // rests, until the pointer moves.
    void showPopupFromKeyboard();

    // The items as the list shows them.
    juce::StringArray itemTexts() const;

private:
    class PointerWatch;
    class PopupKeys;
    void jumpTo (int position);
    void passOnKeysTypedWhileReopening();

    std::unique_ptr<PointerWatch> pointerWatch;
    std::unique_ptr<PopupKeys> popupKeys;
    juce::Component::SafePointer<juce::Component> openPopup;
    ListTypeAhead typeAhead;
    bool jumping = false;
    bool reopening = false;
    juce::Array<juce::KeyPress> keysTypedWhileReopening;
};
