#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The list of a chooser dialog on which Return takes the item it shows, as the dialog's Select
// or OK button does. JUCE's combo box opens its popup on Return instead, so a user who had picked
// a port with the arrow keys got the list again rather than the port.
class ReturnChoosesComboBox : public juce::ComboBox
{
public:
    // What Return does: the dialog's own handler of its confirming button.
    std::function<void()> onReturn;

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress::returnKey && onReturn != nullptr)
        {
            onReturn();
            return true;
        }

        return juce::ComboBox::keyPressed (key);
    }
};
