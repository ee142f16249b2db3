#pragma once

#include "../commands/EditorCommands.h"
#include "CommandButton.h"

// The panel's row of command buttons: Firmware Upgrade, Connect, Send Data, Load File and Save
// File, named as the command table names them. A click runs the button's command, as its key does.
class CommandRow : public juce::Component,
                   private juce::Button::Listener
{
public:
    explicit CommandRow (std::function<void (EditorCommand)> run);
    ~CommandRow() override;

    // Where the row lies in a panel of that height: from Firmware Upgrade's left edge to Save
    // File's right, with the wider gap between the first two buttons.
    static juce::Rectangle<int> boundsInPanel (int panelHeight);

    juce::Button& buttonFor (EditorCommand);

    // Firmware Upgrade, Connect, Send Data, Load File, Save File: left to right, as Tab walks them.
    std::vector<juce::Component*> buttonsInTabOrder();
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;

    struct Command { EditorCommand id; int x; };
    static const Command commands[5];

    std::function<void (EditorCommand)> run;
    CommandButton buttons[5];

    JUCE_DECLARE_NON_COPYABLE (CommandRow)
};
