#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <vector>

class EditorSession;

// Every command of the editor in one table: its id, its name as menus and the shortcut list show
// it, what it does, and its default keys. The panel's keys, its context menu and the Keyboard
// Shortcuts list are all made from this table, and whether a command can run now is decided
// here too, so the three can never disagree.

enum class EditorCommand
{
    about = 1,
    sendData,
    resetTables,
    timingCheck,
    firmwareUpgrade,
    deviceMonitor,
    undo,
    redo,
    copy,
    paste,
    pasteToGroup,
    fillSeries,
    resetControl,
    controlMenu,
    exportPicture,
    zoomIn,
    zoomOut,
    zoomNormal,
    loadFile,
    saveFile,
    connect,
    nextRegion,
    previousRegion,
    goToProtocol,
    goToMode,
    goToType,
    goToChannel,
    goToNumber,
    goToControl,
    keyboardShortcuts,
    mapLibrary
};

// The control menu's items are commands of the table.
using ControlCommand = EditorCommand;

// What a part of the editor does for one command of the table. Each part (the files, the edits
// of many controls, the windows, the zoom, the keyboard's regions) gives the commands it owns;
// the panel's command target only looks them up.
struct CommandAction
{
    EditorCommand command;
    std::function<void()> perform;
};

using CommandActions = std::vector<CommandAction>;

// A key as the table gives it, independent of any window system: a character (letters as
// capitals), or one of the named keys.
struct CommandKey
{
    enum class Named { none, f1, f6, f10, f12, menu, numberPadAdd, numberPadSubtract, numberPad0 };
    enum class Modifiers { exact, shiftOptional, any };

    juce::juce_wchar character = 0;
    Named named = Named::none;
    bool ctrl = false, shift = false, alt = false;
    Modifiers modifiers = Modifiers::exact;

    // Each combination of modifiers the key is taken with: one for an exact key, two when Shift
    // may be held too (X11 reports Ctrl+Shift+= as '+'), all eight when any modifier is.
    std::vector<CommandKey> combinations() const;
};

struct CommandEntry
{
    EditorCommand id;
    juce::String name;          // "Send Data", "Copy", "Fill series…"
    juce::String description;   // one sentence, for the shortcut list and tooltips
    juce::String category;      // "File", "Edit", "Controls", "View", "Keyboard", "Device"
    std::vector<CommandKey> keys;
};

const std::vector<CommandEntry>& editorCommands();
const CommandEntry& commandEntry (EditorCommand);

// "Ctrl+Shift+Z", "F1", "Shift+F10", "Menu", "Ctrl+Num +", "Alt+N".
juce::String keyText (const CommandKey&);

// All of a command's keys as the shortcut list shows them: "Ctrl+Shift+Z, Ctrl+Y"; a key taken
// with any modifier reads "S (any modifier)". Empty for a command without keys.
juce::String keysText (const CommandEntry&);

// Whether the command can run in the session's state: undo with a step to undo, the edits of a
// control with a control selected. A command that explains itself when it cannot act (Paste
// with nothing copied says so in the status line) counts as able to run.
bool commandCanRun (EditorCommand, const EditorSession&);

// One line of the Keyboard Shortcuts list, in table order, for the commands that have keys.
struct ShortcutLine
{
    juce::String category, name, keys, description;
};

std::vector<ShortcutLine> keyboardShortcuts();
