#include "KeyboardComboBox.h"

// JUCE's popup highlights the item under the pointer, and the popup opens inside the window,
// where the pointer often rests: a list opened with a key would show, and choose on Return, the
// item that happens to lie under the pointer rather than its current one. Until the pointer
// moves, the popup takes no notice of it.
class KeyboardComboBox::PointerWatch : private juce::MouseListener
{
public:
    explicit PointerWatch (juce::Component& p) : popup (&p)
    {
        popup->setInterceptsMouseClicks (false, false);
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    }

    ~PointerWatch() override
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    }

private:
    // JUCE also sends moves of its own when a component appears under a resting pointer: only
    // a pointer that has really moved counts.
    void mouseMove (const juce::MouseEvent& e) override
    {
        if (e.getScreenPosition().getDistanceFrom (restingAt) > 2)
            giveThePointerBack();
    }

    void mouseDown (const juce::MouseEvent&) override   { giveThePointerBack(); }

    void giveThePointerBack()
    {
        if (popup != nullptr)
            popup->setInterceptsMouseClicks (true, true);

        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    }

    juce::Component::SafePointer<juce::Component> popup;
    const juce::Point<int> restingAt { juce::Desktop::getMousePosition() };
};

KeyboardComboBox::KeyboardComboBox (const juce::String& name) : juce::ComboBox (name) {}

KeyboardComboBox::~KeyboardComboBox() = default;

bool KeyboardComboBox::keyPressed (const juce::KeyPress& key)
{
    const bool altDown = key.isKeyCode (juce::KeyPress::downKey) && key.getModifiers().isAltDown();

    if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey || altDown)
    {
        if (! isPopupActive())
            showPopupFromKeyboard();

        return true;
    }

    return juce::ComboBox::keyPressed (key);
}

void KeyboardComboBox::showPopupFromKeyboard()
{
    showPopup();

    if (auto* popup = juce::Component::getCurrentlyModalComponent(); popup != nullptr && popup != this)
        pointerWatch = std::make_unique<PointerWatch> (*popup);
}
