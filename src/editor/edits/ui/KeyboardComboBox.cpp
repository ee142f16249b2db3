#include "KeyboardComboBox.h"
#include "PopupsInWindowLook.h"
#include <utility>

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

bool KeyboardComboBox::keyPressed (const juce::KeyPress& key)
{
    // Between a jump's closing list and the one opening again, keys come to the box itself: a
    // quick "6 5 Return" (or a busy machine) would otherwise lose the "5" and the Return.
    if (reopening)
    {
        keysTypedWhileReopening.add (key);
        return true;
    }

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


// Keys the open popup does not use itself (it takes the arrows, Return and Escape).
class KeyboardComboBox::PopupKeys : public juce::KeyListener
{
public:
    explicit PopupKeys (KeyboardComboBox& b) : box (b) {}

    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        const auto c = key.getTextCharacter();

        if (c < '0' || c > '9' || key.getModifiers().isCommandDown() || key.getModifiers().isAltDown())
            return false;

        if (const auto position = box.typeAhead.type (c, juce::Time::getMillisecondCounter(), box.itemTexts()); position >= 0)
            box.jumpTo (position);

        return true;
    }

private:
    KeyboardComboBox& box;
};

KeyboardComboBox::KeyboardComboBox (const juce::String& name)
    : juce::ComboBox (name), popupKeys (std::make_unique<PopupKeys> (*this))
{
}

KeyboardComboBox::~KeyboardComboBox()
{
    if (openPopup != nullptr)
        openPopup->removeKeyListener (popupKeys.get());
}

juce::StringArray KeyboardComboBox::itemTexts() const
{
    juce::StringArray items;

    for (int i = 0; i < getNumItems(); ++i)
        items.add (getItemText (i));

    return items;
}

void KeyboardComboBox::showPopup()
{
    if (! jumping)
        typeAhead.reset();

    juce::ComboBox::showPopup();
    getProperties().remove (PopupsInWindowLook::highlightOnOpen);

    // The popup is modal from the moment it shows: it is the one that gets the keys.
    if (auto* popup = juce::Component::getCurrentlyModalComponent(); popup != nullptr && popup != this)
    {
        popup->addKeyListener (popupKeys.get());
        openPopup = popup;
    }
}

void KeyboardComboBox::jumpTo (int position)
{
    // JUCE's popup cannot move its highlight from outside: it opens again with the item
    // highlighted, once the closing one has finished.
    getProperties().set (PopupsInWindowLook::highlightOnOpen, position + 1);
    hidePopup();
    reopening = true;

    juce::MessageManager::callAsync ([box = juce::Component::SafePointer<KeyboardComboBox> (this)]
    {
        if (box == nullptr)
            return;

        box->reopening = false;
        box->jumping = true;
        box->showPopupFromKeyboard();
        box->jumping = false;
        box->passOnKeysTypedWhileReopening();
    });
}

void KeyboardComboBox::passOnKeysTypedWhileReopening()
{
    const auto keys = std::exchange (keysTypedWhileReopening, {});
    const juce::Component::SafePointer<KeyboardComboBox> self (this);

    for (int i = 0; i < keys.size(); ++i)
    {
        if (self == nullptr)
            return;

        if (reopening)   // a digit began another jump: the rest waits for that list
        {
            for (int j = i; j < keys.size(); ++j)
                keysTypedWhileReopening.add (keys[j]);

            return;
        }

        auto* popup = openPopup.getComponent();

        if (popup == nullptr || juce::Component::getCurrentlyModalComponent() != popup)
            return;   // Return or Escape has ended the list: what follows was typed after it

        if (! popupKeys->keyPressed (keys[i], popup))
            popup->keyPressed (keys[i]);
    }
}
