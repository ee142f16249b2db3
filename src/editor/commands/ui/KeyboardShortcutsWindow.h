#pragma once

#include "../EditorCommands.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The Keyboard Shortcuts list: one row for each command with keys, made from the command table
// (never typed by hand): its keys, its name and what it does.
class KeyboardShortcutsList : public juce::Component,
                              private juce::TableListBoxModel
{
public:
    KeyboardShortcutsList();
    ~KeyboardShortcutsList() override;

    // The rows as shown, and a cell's text (column 1 keys, 2 command, 3 what it does).
    int getNumRows() override;
    juce::String cellText (int row, int column) const;

    std::function<void()> onEscape;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;

    std::vector<ShortcutLine> lines = keyboardShortcuts();
    juce::TableListBox table;
};

// Its window: not modal, closed by Escape or its close button (the owner is told, and deletes it).
class KeyboardShortcutsWindow : public juce::DocumentWindow
{
public:
    static const juce::String title;   // "Keyboard Shortcuts"

    KeyboardShortcutsWindow (juce::Component& besides, std::function<void()> onClose);
    ~KeyboardShortcutsWindow() override;

    KeyboardShortcutsList& getList() noexcept   { return list; }
    void closeButtonPressed() override;

private:
    KeyboardShortcutsList list;
    std::function<void()> closed;
};
