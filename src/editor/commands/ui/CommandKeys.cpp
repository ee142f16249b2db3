/*
 * Translates the command table's keys into JUCE key presses. keyPressesOf expands each key into
 * its exact combinations, then codeOf supplies the key code and modifiersOf the flags. The Menu
 * key has no JUCE constant, so menuKeyCode puts its code together.
 */
#include "CommandKeys.h"

namespace
{
    int codeOf (const CommandKey& key)
    {
        using Named = CommandKey::Named;

        switch (key.named)
        {
            case Named::f1:                 return juce::KeyPress::F1Key;
            case Named::f6:                 return juce::KeyPress::F6Key;
            case Named::f10:                return juce::KeyPress::F10Key;
            case Named::f12:                return juce::KeyPress::F12Key;
            case Named::menu:               return menuKeyCode();
            case Named::numberPadAdd:       return juce::KeyPress::numberPadAdd;
            case Named::numberPadSubtract:  return juce::KeyPress::numberPadSubtract;
            case Named::numberPad0:         return juce::KeyPress::numberPad0;
            case Named::none:
            // Without a name the character itself is the code, which is why the table writes
            // letters as capitals.
            default:                        return (int) key.character;
        }
    }

    juce::ModifierKeys modifiersOf (const CommandKey& key)
    {
        // JUCE's commandModifier is Ctrl on Windows and Linux, and the Command key on macOS.
        return juce::ModifierKeys ((key.ctrl ? juce::ModifierKeys::commandModifier : 0)
                                   | (key.shift ? juce::ModifierKeys::shiftModifier : 0)
                                   | (key.alt ? juce::ModifierKeys::altModifier : 0));
    }
}

int menuKeyCode()
{
    // Clearing the low byte of F1's code leaves the bits that mark an extended key; the Menu key's
    // own byte is then put in.
    const int extendedKeyPage = juce::KeyPress::F1Key & ~0xff;
   #if JUCE_WINDOWS
    return extendedKeyPage | 0x5D;
   #else
    return extendedKeyPage | 0x67;
   #endif
}

juce::Array<juce::KeyPress> keyPressesOf (const CommandEntry& entry)
{
    juce::Array<juce::KeyPress> presses;

    // Zoom In gives five presses: two each for = and +, one for the number pad. The text character
    // 0 leaves matching to the key code and modifiers.
    for (const auto& key : entry.keys)
        for (const auto& k : key.combinations())
            presses.addIfNotAlreadyThere (juce::KeyPress (codeOf (k), modifiersOf (k), 0));

    return presses;
}
