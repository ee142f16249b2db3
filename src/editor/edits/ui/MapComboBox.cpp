#include "MapComboBox.h"
#include "PopupsInWindowLook.h"
#include <utility>

// Keys the open popup does not use itself (it takes the arrows, Return and Escape).
class MapComboBox::PopupKeys : public juce::KeyListener
{
public:
    explicit PopupKeys (MapComboBox& b) : box (b) {}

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
    MapComboBox& box;
};

MapComboBox::MapComboBox() : KeyboardComboBox (juce::String()), popupKeys (std::make_unique<PopupKeys> (*this))
{
}

MapComboBox::~MapComboBox()
{
    if (openPopup != nullptr)
        openPopup->removeKeyListener (popupKeys.get());
}

juce::StringArray MapComboBox::itemTexts() const
{
    juce::StringArray items;

    for (int i = 0; i < getNumItems(); ++i)
        items.add (getItemText (i));

    return items;
}

void MapComboBox::showPopup()
{
    if (! jumping)
        typeAhead.reset();

    KeyboardComboBox::showPopup();
    getProperties().remove (PopupsInWindowLook::highlightOnOpen);

    // The popup is modal from the moment it shows: it is the one that gets the keys.
    if (auto* popup = juce::Component::getCurrentlyModalComponent(); popup != nullptr && popup != this)
    {
        popup->addKeyListener (popupKeys.get());
        openPopup = popup;
    }
}

void MapComboBox::jumpTo (int position)
{
    // JUCE's popup cannot move its highlight from outside: it opens again with the item
    // highlighted, once the closing one has finished.
    getProperties().set (PopupsInWindowLook::highlightOnOpen, position + 1);
    hidePopup();
    reopening = true;

    juce::MessageManager::callAsync ([box = juce::Component::SafePointer<MapComboBox> (this)]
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

bool MapComboBox::keyPressed (const juce::KeyPress& key)
{
    // Between a jump's closing list and the one opening again, keys come to the box itself: a
    // quick "6 5 Return" (or a busy machine) would otherwise lose the "5" and the Return.
    if (reopening)
    {
        keysTypedWhileReopening.add (key);
        return true;
    }

    return KeyboardComboBox::keyPressed (key);
}

void MapComboBox::passOnKeysTypedWhileReopening()
{
    const auto keys = std::exchange (keysTypedWhileReopening, {});
    const juce::Component::SafePointer<MapComboBox> self (this);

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
