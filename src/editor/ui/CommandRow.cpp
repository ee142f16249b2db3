#include "CommandRow.h"

namespace
{
    constexpr int rowX = 36, width = 94, height = 23;
}

// Left to right, at the panel's x less the row's own: a wider gap after Firmware Upgrade, and
// the rest follow at steps of 106.
const CommandRow::Command CommandRow::commands[5] { { EditorCommand::firmwareUpgrade, 0 }, { EditorCommand::connect, 214 },
                                                    { EditorCommand::sendData, 320 }, { EditorCommand::loadFile, 426 },
                                                    { EditorCommand::saveFile, 532 } };

CommandRow::CommandRow (std::function<void (EditorCommand)> r) : run (std::move (r))
{
    // Added in the panel's order of old (save, load, send, firmware, connect); Tab goes by place.
    for (int i : { 4, 3, 2, 0, 1 })
    {
        auto& button = buttons[i];
        button.setButtonText (commandEntry (commands[i].id).name);
        button.setTitle (button.getButtonText());
        addAndMakeVisible (button);
        button.addListener (this);
    }

    // Only the buttons take clicks, not the gap between them.
    setInterceptsMouseClicks (false, true);
}

CommandRow::~CommandRow() = default;

std::vector<juce::Component*> CommandRow::buttonsInTabOrder()
{
    return { &buttons[0], &buttons[1], &buttons[2], &buttons[3], &buttons[4] };
}

juce::Rectangle<int> CommandRow::boundsInPanel (int panelHeight)
{
    return { rowX, panelHeight - 30, commands[4].x + width, height };
}

void CommandRow::resized()
{
    for (int i = 0; i < 5; ++i)
        buttons[i].setBounds (commands[i].x, 0, width, height);
}

juce::Button& CommandRow::buttonFor (EditorCommand id)
{
    for (int i = 0; i < 5; ++i)
        if (commands[i].id == id)
            return buttons[i];

    jassertfalse;
    return buttons[0];
}

void CommandRow::buttonClicked (juce::Button* clicked)
{
    for (int i = 0; i < 5; ++i)
        if (clicked == &buttons[i])
            run (commands[i].id);
}
