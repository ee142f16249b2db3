// The panel's commands as JUCE's command manager holds them: exactly the table's keys, the
// shortcut list and the control menu made from the same table, and the keys that run them.
#include <gtest/gtest.h>
#include "editor/commands/ui/CommandKeys.h"
#include "model/MappingIds.h"
#include "support/PanelHarness.h"

namespace
{
    struct PanelCommandTable : PanelHarness
    {
        // GoogleTest makes a new fixture for each test, so every test here starts from a fresh
        // panel with no control selected and nothing copied.
        PanelCommandTable()   { build (Protocol::usrdefMcp); }
    };

    TEST_F (PanelCommandTable, TheKeyMappingsAreExactlyTheTablesKeys)
    {
        auto& mappings = *panel->parts().commands.getManager().getKeyMappings();
        int all = 0;

        for (const auto& entry : editorCommands())
        {
            const auto assigned = mappings.getKeyPressesAssignedToCommand ((juce::CommandID) entry.id);
            const auto expected = keyPressesOf (entry);
            // Equal sizes together with every expected key being found mean that the command has
            // no key beyond the table's.
            EXPECT_EQ (assigned.size(), expected.size()) << entry.name;

            for (const auto& k : expected)
                EXPECT_TRUE (assigned.contains (k)) << entry.name << ": " << k.getTextDescription();

            all += expected.size();
        }

        // 82 keys in all. The loop compares the manager with the table and would pass if an entry
        // vanished from the table itself; this fixed total would not.
        EXPECT_EQ (all, 8 * 6 + 34) << "eight combinations for each of S, M, U, R, T and F1, one for each other key";
    }

    TEST_F (PanelCommandTable, TheKeyboardShortcutsListShowsTheTable)
    {
        press (juce::KeyPress ('/', juce::ModifierKeys::commandModifier, 0));
        auto* window = panel->parts().windows.getKeyboardShortcuts();
        ASSERT_NE (window, nullptr);

        auto& list = window->getList();
        const auto lines = keyboardShortcuts();
        // Asserted, because the loop below uses each row number as an index into the lines.
        ASSERT_EQ (list.getNumRows(), (int) lines.size());

        for (int row = 0; row < list.getNumRows(); ++row)
        {
            // The texts are in columns 1 to 3: JUCE's table header does not allow 0 as a column
            // id.
            EXPECT_EQ (list.cellText (row, 1), lines[(size_t) row].keys);
            EXPECT_EQ (list.cellText (row, 2), lines[(size_t) row].name);
            EXPECT_EQ (list.cellText (row, 3), lines[(size_t) row].description);
        }

        // Escape closes it, and the editor goes on.
        EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        // The window goes away through the message loop, so it is looked for only after settle().
        settle();
        EXPECT_EQ (panel->parts().windows.getKeyboardShortcuts(), nullptr);
    }

    TEST_F (PanelCommandTable, TheControlMenuShowsTheTablesNamesAndKeys)
    {
        click (panel->parts().surface.channelButton (2));
        press (juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0));
        ASSERT_TRUE (dialogs.shownMenu.has_value());

        juce::StringArray shown;
        for (juce::PopupMenu::MenuItemIterator it (*dialogs.shownMenu); it.next();)
            if (! it.getItem().isSeparator)
                shown.add (it.getItem().text + " [" + it.getItem().shortcutKeyDescription + "]");

        juce::StringArray expected;
        // Listed in the order of the menu, since the comparison below is one of order as well as
        // of content.
        for (auto c : { EditorCommand::copy, EditorCommand::paste, EditorCommand::pasteToGroup, EditorCommand::fillSeries,
                        EditorCommand::resetControl, EditorCommand::exportPicture, EditorCommand::mapLibrary,
                        EditorCommand::deviceMonitor })
        {
            const auto& entry = commandEntry (c);
            // The menu shows just the first of a command's keys. A command without keys gives
            // empty brackets, as front() must not be called on an empty list.
            expected.add (entry.name + " [" + (entry.keys.empty() ? juce::String() : keyText (entry.keys.front())) + "]");
        }

        EXPECT_EQ (shown, expected);
    }

    TEST_F (PanelCommandTable, GoToControlSelectsTheBestMatchOnItsLayer)
    {
        press (juce::KeyPress ('g', juce::ModifierKeys::commandModifier, 0));
        auto* box = panel->parts().windows.getGoToControlBox();
        ASSERT_NE (box, nullptr);

        box->setTyped ("channel 3 layer 2");
        // Asserted, because front() on an empty list is undefined. The typed words match although
        // the title has a comma between them.
        ASSERT_FALSE (box->getMatches().empty());
        EXPECT_EQ (box->getMatches().front().title, "Channel 3, layer 2");

        // Nothing is picked by hand: the best match has to be the highlighted one already. The box
        // is gone after settle(), so the pointer must not be used from there on.
        box->goToHighlighted();
        settle();
        // Eight channel buttons on layer 1 plus 3 make control 11. The layer counts from 0, so 1
        // below is layer 2, and position 2 on the surface now stands for control 11.
        EXPECT_EQ (selection.selectedControl, 11);
        EXPECT_EQ (selection.currentLayer, 1);
        EXPECT_EQ (panel->parts().surface.channelButton (2).getControlNumber(), 11);
        EXPECT_TRUE (panel->parts().surface.channelButton (2).getToggleState());
        EXPECT_EQ (panel->parts().windows.getGoToControlBox(), nullptr);

        // A knob of the upper bank: the bank switches to show it.
        press (juce::KeyPress ('g', juce::ModifierKeys::commandModifier, 0));
        // The box is fetched anew, since the first one closed with its choice.
        panel->parts().windows.getGoToControlBox()->setTyped ("knob 2 upper");
        panel->parts().windows.getGoToControlBox()->goToHighlighted();
        settle();
        EXPECT_EQ (selection.selectedControl, 82);
        EXPECT_TRUE (selection.upperKnobBank);
    }

    // A command that cannot run (nothing to undo, no control selected) does nothing at its key;
    // the letter keys act with any modifier.
    TEST_F (PanelCommandTable, KeysRunTheirCommandsOnlyWhenTheyCanRun)
    {
        // No control has been clicked yet, so there is nothing to copy from.
        press (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
        EXPECT_FALSE (session.copiedAssignment().has_value());

        int sends = 0;
        for (auto mods : { 0, (int) juce::ModifierKeys::commandModifier, (int) juce::ModifierKeys::altModifier,
                           juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier })
        {
            // Emptied before each press, or the box from the first one would be counted again for
            // the other three.
            dialogs.warningTitles.clear();
            press (juce::KeyPress ('s', juce::ModifierKeys (mods), 0));
            // No device is chosen, so sending ends in a box with this title, and the box is the
            // proof that the key ran its command.
            sends += dialogs.warningTitles.contains ("Send Mapping") ? 1 : 0;
        }
        EXPECT_EQ (sends, 4);
    }
}
