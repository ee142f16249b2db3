/*
 * Keeps one table of commands with their names, descriptions, categories and keys, from which menu
 * names and the shortcut list are both drawn. makeTable builds it with small key helpers,
 * editorCommands holds it and commandEntry finds a line by id. CommandKey::combinations spreads a
 * key's modifier rule into exact keys, while keyText and keysText put keys into words.
 * commandCanRun does not use the table: it asks the session.
 */
#include "EditorCommands.h"
#include "../session/EditorSession.h"

namespace
{
    using Named = CommandKey::Named;
    using Mods = CommandKey::Modifiers;

    // The helpers build on one another: ctrl starts from letter, and ctrlShift from ctrl. A key
    // demands exactly its own modifiers unless its line in the table passes another rule.
    CommandKey letter (juce::juce_wchar c, Mods m = Mods::exact)      { CommandKey k; k.character = c; k.modifiers = m; return k; }
    CommandKey ctrl (juce::juce_wchar c, Mods m = Mods::exact)        { auto k = letter (c, m); k.ctrl = true; return k; }
    CommandKey ctrlShift (juce::juce_wchar c)                         { auto k = ctrl (c); k.shift = true; return k; }
    CommandKey alt (juce::juce_wchar c)                               { auto k = letter (c); k.alt = true; return k; }
    CommandKey named (Named n, Mods m = Mods::exact)                  { CommandKey k; k.named = n; k.modifiers = m; return k; }
    CommandKey shiftNamed (Named n)                                   { auto k = named (n); k.shift = true; return k; }
    CommandKey ctrlNamed (Named n)                                    { auto k = named (n); k.ctrl = true; return k; }

    // The ellipsis is appended by its code point because juce::String's plain char constructor
    // expects ASCII text.
    juce::String ellipsis (const char* text)   { return juce::String (text) + juce::String::charToString (0x2026); }

    // The panel's letter keys, and F1, act whatever modifiers are held: S and Ctrl+S both send.
    std::vector<CommandEntry> makeTable()
    {
        using C = EditorCommand;
        // The order here is also the order of the shortcut list. A key marked `any` takes all
        // eight combinations of Ctrl, Alt and Shift, so S, M, U, R and T have none left: a new
        // line with ctrl ('R') would share Ctrl+R with Reset Map. A line with no keys stays out of
        // the shortcut list.
        return {
            { C::loadFile, "Load File", "Opens a map file into its protocol's map.", "File", { ctrl ('O') } },
            { C::saveFile, "Save File", "Saves the current map to a file.", "File", { named (Named::f12) } },
            { C::mapLibrary, ellipsis ("Map Library"), "Opens maps made for a use, from the built-in library and the catalogues added.", "File", { ctrl ('L') } },
            { C::exportPicture, ellipsis ("Export Picture"), "Saves a sheet of the whole map as a PNG picture.", "File", { ctrl ('E') } },
            { C::connect, "Connect", "Chooses the device the map is sent to.", "Device", { ctrl ('D') } },
            { C::sendData, "Send Data", "Sends the current map to the chosen device.", "Device", { letter ('S', Mods::any) } },
            { C::deviceMonitor, ellipsis ("Device Monitor"), "Shows what the device sends, line by line, in the map's terms.", "Device", { letter ('M', Mods::any) } },
            { C::firmwareUpgrade, "Firmware Upgrade", "Opens the firmware upgrade wizard.", "Device", { letter ('U', Mods::any) } },
            { C::undo, "Undo", "Undoes the last change to a map.", "Edit", { ctrl ('Z') } },
            { C::redo, "Redo", "Makes the change undone last again.", "Edit", { ctrlShift ('Z'), ctrl ('Y', Mods::shiftOptional) } },
            { C::copy, "Copy", "Copies the selected control's assignment.", "Edit", { ctrl ('C') } },
            { C::paste, "Paste", "Pastes the copied assignment into the selected control.", "Edit", { ctrl ('V') } },
            { C::pasteToGroup, "Paste to group", "Pastes the copied assignment into a group of controls.", "Edit", {} },
            { C::fillSeries, ellipsis ("Fill series"), "Gives the selected control and the rest of its group a series of numbers.", "Edit", {} },
            { C::resetControl, "Reset this control", "Puts the selected control back to its factory message.", "Edit", {} },
            { C::resetTables, "Reset Map", "Puts every control of the current map back to its factory message.", "Edit", { letter ('R', Mods::any) } },
            { C::controlMenu, "Control Menu", "Opens the selected control's menu.", "Edit", { shiftNamed (Named::f10), named (Named::menu) } },
            { C::goToControl, ellipsis ("Go to Control"), "Selects a control by its name or its number, typed.", "Keyboard", { ctrl ('G') } },
            { C::nextRegion, "Next Region", "Moves the keyboard to the next part of the window: surface, choosers, lists, commands.", "Keyboard", { named (Named::f6) } },
            { C::previousRegion, "Previous Region", "Moves the keyboard to the previous part of the window.", "Keyboard", { shiftNamed (Named::f6) } },
            { C::goToProtocol, "Control Protocol", "Opens the Control Protocol list.", "Keyboard", { alt ('P') } },
            { C::goToMode, "Control Mode", "Opens the Control Mode list.", "Keyboard", { alt ('O') } },
            { C::goToType, "Message Type (Value1)", "Opens the Message Type list (Value1 under HUI).", "Keyboard", { alt ('Y') } },
            { C::goToChannel, "Channel (Value2)", "Opens the Channel list (Value2 under HUI).", "Keyboard", { alt ('C') } },
            { C::goToNumber, "Message Number (Function)", "Opens the Message Number list (Function under HUI and the factory HUI and Logic maps).", "Keyboard", { alt ('N') } },
            { C::zoomIn, "Zoom In", "Makes the window larger.", "View", { ctrl ('=', Mods::shiftOptional), ctrl ('+', Mods::shiftOptional), ctrlNamed (Named::numberPadAdd) } },
            { C::zoomOut, "Zoom Out", "Makes the window smaller.", "View", { ctrl ('-', Mods::shiftOptional), ctrl ('_', Mods::shiftOptional), ctrlNamed (Named::numberPadSubtract) } },
            { C::zoomNormal, "Actual Size", "Shows the window at its normal size.", "View", { ctrl ('0'), ctrlNamed (Named::numberPad0) } },
            { C::keyboardShortcuts, "Keyboard Shortcuts", "Lists every command's keys.", "Help", { ctrl ('/') } },
            { C::about, "About This Mapora", "Shows the program's version and the maker's web site.", "Help", { named (Named::f1, Mods::any) } },
            { C::timingCheck, "Timing Check", "Waits 3 s, shows a box, then waits 3 s and shows another.", "Help", { letter ('T', Mods::any) } },
        };
    }

    juce::String namedText (Named n)
    {
        switch (n)
        {
            case Named::f1:                 return "F1";
            case Named::f6:                 return "F6";
            case Named::f10:                return "F10";
            case Named::f12:                return "F12";
            case Named::menu:               return "Menu";
            case Named::numberPadAdd:       return "Num +";
            case Named::numberPadSubtract:  return "Num -";
            case Named::numberPad0:         return "Num 0";
            case Named::none:
            default:                        return {};
        }
    }
}

// Ctrl+Y with shiftOptional gives two keys, Ctrl+Y and Ctrl+Shift+Y; S with any gives eight, from
// S alone to Ctrl+Alt+Shift+S.
std::vector<CommandKey> CommandKey::combinations() const
{
    // The copies made below inherit the exact rule, so expanding one of the results again gives
    // just that key.
    auto exactly = *this;
    exactly.modifiers = Modifiers::exact;

    if (modifiers == Modifiers::exact)
        return { exactly };

    std::vector<CommandKey> keys;

    // Bit 0 is Shift, bit 1 Ctrl and bit 2 Alt, so 5 means Alt+Shift. shiftOptional counts only 0
    // and 1 and leaves Ctrl and Alt as the key has them; under any, all three are overwritten.
    for (int bits = 0; bits < (modifiers == Modifiers::any ? 8 : 2); ++bits)
    {
        auto k = exactly;
        k.shift = (bits & 1) != 0;

        if (modifiers == Modifiers::any)
        {
            k.ctrl = (bits & 2) != 0;
            k.alt = (bits & 4) != 0;
        }

        keys.push_back (k);
    }

    return keys;
}

const std::vector<CommandEntry>& editorCommands()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid and other files' globals may ask for it during their own initialisation.
    static const auto table = makeTable();
    return table;
}

const CommandEntry& commandEntry (EditorCommand id)
{
    for (const auto& entry : editorCommands())
        if (entry.id == id)
            return entry;

    jassertfalse;   // every command has its line in the table
    // The assertion stops debug builds only. A release build carries on with the first line, Load
    // File, since the returned reference must name some entry.
    return editorCommands().front();
}

// Modifiers are written in a fixed order, so ctrlShift ('Z') reads "Ctrl+Shift+Z". A named key
// takes precedence over a character. The modifier rule is left to keysText.
juce::String keyText (const CommandKey& key)
{
    juce::String text;

    if (key.ctrl)   text << "Ctrl+";
    if (key.alt)    text << "Alt+";
    if (key.shift)  text << "Shift+";

    return text + (key.named != CommandKey::Named::none ? namedText (key.named) : juce::String::charToString (key.character));
}

juce::String keysText (const CommandEntry& entry)
{
    juce::StringArray texts;

    // Only the any rule is spelled out: Send Data reads "S (any modifier)", while Redo reads
    // "Ctrl+Shift+Z, Ctrl+Y" with no word of the optional Shift.
    for (const auto& key : entry.keys)
        texts.add (keyText (key) + (key.modifiers == CommandKey::Modifiers::any ? " (any modifier)" : ""));

    return texts.joinIntoString (", ");
}

// A coarser test than the control menu's: Copy passes here as soon as a control is selected, while
// controlMenu also checks that the map is editable. A command without a case of its own can always
// run, so a new one that needs a selection must be added to the list.
bool commandCanRun (EditorCommand id, const EditorSession& session)
{
    using C = EditorCommand;
    const bool controlSelected = isControlId (session.selection().selectedControl);

    switch (id)
    {
        case C::undo:           return session.canUndo();
        case C::redo:           return session.canRedo();
        case C::copy:
        case C::paste:
        case C::pasteToGroup:
        case C::fillSeries:
        case C::resetControl:
        case C::controlMenu:    return controlSelected;
        default:                return true;
    }
}

std::vector<ShortcutLine> keyboardShortcuts()
{
    std::vector<ShortcutLine> lines;

    // Paste to group, Fill series and Reset this control have no keys, so they are passed over.
    for (const auto& entry : editorCommands())
        if (! entry.keys.empty())
            lines.push_back ({ entry.category, entry.name, keysText (entry), entry.description });

    return lines;
}
