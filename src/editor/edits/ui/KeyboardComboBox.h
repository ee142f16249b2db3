#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list of the panel that a keyboard user can open: Space, Return or Alt+Down opens it when it
// has the focus, and in the open list the arrows and Return choose. Every other key goes on to
// the panel as before (S still sends).
class KeyboardComboBox : public juce::ComboBox
{
public:
    explicit KeyboardComboBox (const juce::String& name = {});
    ~KeyboardComboBox() override;

    bool keyPressed (const juce::KeyPress& key) override;

    // Opens the list as a key does: the item it opens on stays highlighted wherever the pointer
    // rests, until the pointer moves.
    void showPopupFromKeyboard();

private:
    class PointerWatch;
    std::unique_ptr<PointerWatch> pointerWatch;
};
