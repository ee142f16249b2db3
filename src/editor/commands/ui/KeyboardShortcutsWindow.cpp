/*
 * Shows the keyboard shortcuts as a table in a window of its own. KeyboardShortcutsList is the
 * table's model and draws its rows from lines, while KeyboardShortcutsWindow holds that list as
 * its content. Escape in the list and the title bar's close button both reach closeButtonPressed,
 * which leaves the closing to the owner's callback.
 */
#include "KeyboardShortcutsWindow.h"

namespace
{
    // Column ids start at 1 because JUCE does not accept 0 as one.
    enum Column { keysColumn = 1, commandColumn, descriptionColumn };
}

KeyboardShortcutsList::KeyboardShortcutsList()
{
    auto& header = table.getHeader();
    header.addColumn ("Keys", keysColumn, 180);
    header.addColumn ("Command", commandColumn, 200);
    header.addColumn ("What it does", descriptionColumn, 600);
    table.setModel (this);
    table.setRowHeight (22);
    table.setTitle ("Keyboard Shortcuts");
    addAndMakeVisible (table);
    // The list takes the focus itself, so that Escape reaches its keyPressed.
    setWantsKeyboardFocus (true);
    setSize (1000, 560);
}

KeyboardShortcutsList::~KeyboardShortcutsList()
{
    // Detached here so that the table cannot ask for rows while the members are being destroyed.
    table.setModel (nullptr);
}

int KeyboardShortcutsList::getNumRows()   { return (int) lines.size(); }

juce::String KeyboardShortcutsList::cellText (int row, int column) const
{
    if (! juce::isPositiveAndBelow (row, (int) lines.size()))
        return {};

    const auto& line = lines[(size_t) row];
    // Any column other than the first two gets the description.
    return column == keysColumn ? line.keys : column == commandColumn ? line.name : line.description;
}

bool KeyboardShortcutsList::keyPressed (const juce::KeyPress& key)
{
    // Without a handler, Escape is left unused and passed on like other keys. The handler may
    // delete this list, so only the return follows it.
    if (key == juce::KeyPress::escapeKey && onEscape)
    {
        onEscape();
        return true;
    }

    return false;
}

void KeyboardShortcutsList::resized()
{
    table.setBounds (getLocalBounds());
}

void KeyboardShortcutsList::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    // A new group of commands starts with a darker row.
    const bool firstOfGroup = row == 0 || lines[(size_t) row].category != lines[(size_t) row - 1].category;
    // The selection colour wins over the group colour, so a selected first row of a group looks
    // like any other selected row.
    g.fillAll (selected ? juce::Colours::lightskyblue : firstOfGroup ? juce::Colour (0xffdcdcdc) : juce::Colour (0xfff4f4f4));
}

void KeyboardShortcutsList::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (14.0f, column == keysColumn ? juce::Font::bold : juce::Font::plain));
    g.drawText (cellText (row, column), 6, 0, width - 10, height, juce::Justification::centredLeft, true);
}

const juce::String KeyboardShortcutsWindow::title ("Keyboard Shortcuts");

KeyboardShortcutsWindow::KeyboardShortcutsWindow (juce::Component& besides, std::function<void()> onClose)
    : juce::DocumentWindow (title, juce::Colour (0xffeeeeee), juce::DocumentWindow::closeButton),
      closed (std::move (onClose))
{
    setUsingNativeTitleBar (true);
    // The list is a member, so the window must not own or delete it. The true makes the window
    // take its size from the list, 1000 by 560, which the centring below then uses.
    setContentNonOwned (&list, true);
    setResizable (true, false);
    list.onEscape = [this] { closeButtonPressed(); };
    centreAroundComponent (&besides, getWidth(), getHeight());
    setVisible (true);
    // Focus comes last, because a component can take it only once it is showing.
    list.grabKeyboardFocus();
}

KeyboardShortcutsWindow::~KeyboardShortcutsWindow()
{
    // Lets go of the list before it is destroyed as a member, ahead of the window base class that
    // refers to it.
    clearContentComponent();
}

void KeyboardShortcutsWindow::closeButtonPressed()
{
    if (closed)
        closed();
}
