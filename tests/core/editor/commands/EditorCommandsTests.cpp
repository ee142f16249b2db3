// The editor's command table: every command once, no key that runs two commands, the keys as the
// shortcut list writes them, and what decides whether a command can run. Go to Control's search.
#include <gtest/gtest.h>
#include "editor/commands/ControlSearch.h"
#include "editor/commands/EditorCommands.h"
#include "editor/session/FreshSession.h"
#include <map>
#include <set>

namespace
{
    TEST (EditorCommandTable, EveryCommandHasOneLineAndNoKeyRunsTwoCommands)
    {
        std::set<int> ids;
        // Maps the text of a key combination to the name of the command that first claimed it.
        std::map<juce::String, juce::String> commandOfKey;

        for (const auto& entry : editorCommands())
        {
            EXPECT_TRUE (ids.insert ((int) entry.id).second) << entry.name;
            EXPECT_TRUE (entry.name.isNotEmpty() && entry.description.isNotEmpty() && entry.category.isNotEmpty());

            // A key entry may stand for several combinations, so a clash is looked for between the
            // expanded combinations and not between the entries.
            for (const auto& key : entry.keys)
                for (const auto& k : key.combinations())
                {
                    // When the combination is already there, emplace changes nothing and returns
                    // the earlier entry. That is accepted if it has the same name, so one command
                    // may list overlapping keys.
                    const auto [at, added] = commandOfKey.emplace (keyText (k), entry.name);
                    EXPECT_TRUE (added || at->second == entry.name) << keyText (k) << " runs " << at->second << " and " << entry.name;
                }
        }

        // Walks the enum by number from about to keyboardShortcuts, so it relies on the values in
        // between having no gaps. A command added outside these two ends would not be covered.
        for (int id = (int) EditorCommand::about; id <= (int) EditorCommand::keyboardShortcuts; ++id)
            EXPECT_EQ (ids.count (id), 1u) << id;
    }

    TEST (EditorCommandTable, KeysAsTheShortcutListWritesThem)
    {
        struct Case { EditorCommand command; const char* keys; };
        // A command without keys gives an empty text, as fillSeries does, and several keys are
        // joined with a comma in table order.
        const Case cases[] {
            { EditorCommand::sendData,     "S (any modifier)" },
            { EditorCommand::about,        "F1 (any modifier)" },
            { EditorCommand::redo,         "Ctrl+Shift+Z, Ctrl+Y" },
            { EditorCommand::controlMenu,  "Shift+F10, Menu" },
            { EditorCommand::goToNumber,   "Alt+N" },
            { EditorCommand::zoomNormal,   "Ctrl+0, Ctrl+Num 0" },
            { EditorCommand::fillSeries,   "" },
        };

        for (const auto& c : cases)
            EXPECT_EQ (keysText (commandEntry (c.command)), c.keys) << commandEntry (c.command).name;

        // Taken with any modifier: all eight combinations; with Shift optional: two.
        EXPECT_EQ (commandEntry (EditorCommand::sendData).keys[0].combinations().size(), 8u);
        // Three modifiers, each held or not, make 2 x 2 x 2 = 8 combinations, and one optional
        // Shift makes 2.
        EXPECT_EQ (commandEntry (EditorCommand::zoomIn).keys[0].combinations().size(), 2u);
    }

    TEST (EditorCommandTable, TheShortcutListIsTheTablesCommandsWithKeysInOrder)
    {
        const auto lines = keyboardShortcuts();
        // Position in the shortcut list. It moves on just for commands that have keys, which
        // checks that both lists have the same order.
        size_t line = 0;

        for (const auto& entry : editorCommands())
        {
            if (entry.keys.empty())
                continue;

            // Fatal, so that a list that is too short is not read past its end.
            ASSERT_LT (line, lines.size());
            EXPECT_EQ (lines[line].name, entry.name);
            EXPECT_EQ (lines[line].keys, keysText (entry));
            EXPECT_EQ (lines[line].description, entry.description);
            ++line;
        }

        // Catches lines left over in the list after the last command with keys.
        EXPECT_EQ (line, lines.size());
    }

    TEST (EditorCommandTable, UndoNeedsAStepAndTheControlsEditsASelectedControl)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);

        EXPECT_FALSE (commandCanRun (EditorCommand::undo, session));
        EXPECT_FALSE (commandCanRun (EditorCommand::copy, session));
        EXPECT_FALSE (commandCanRun (EditorCommand::controlMenu, session));
        // Sending concerns the whole map, so it needs neither a selection nor an undo step.
        EXPECT_TRUE (commandCanRun (EditorCommand::sendData, session));

        // This one edit changes the map, adds an undo step and selects control 3, which is what
        // the following checks rely on.
        ASSERT_TRUE (session.choose (ValueListId::number, 3, 60).wasOk());
        EXPECT_TRUE (commandCanRun (EditorCommand::undo, session));
        EXPECT_TRUE (commandCanRun (EditorCommand::copy, session));   // the choice selected control 3
        EXPECT_FALSE (commandCanRun (EditorCommand::redo, session));

        // Redo becomes possible once a step has been taken back, not through the edit itself.
        ASSERT_TRUE (session.undo());
        EXPECT_TRUE (commandCanRun (EditorCommand::redo, session));
    }

    TEST (ControlSearch, TitlesAndNumbersBestFirst)
    {
        // A count of -1 leaves the number of matches unchecked, and a first of 0 means no first
        // match is expected.
        struct Case { const char* typed; int first; int count; };
        // Ids count eight channels to a layer: channel 3 of layer 2 is 8 + 3 = 11, channel 2 of
        // layer 3 is 16 + 2 = 18. Both titles contain a 2 and a 3, so both are found, and the one
        // whose numbers follow the typed words comes first. Case, commas, word order and shortened
        // words make no difference, and blanks alone find nothing.
        const Case cases[] {
            { "channel 3 layer 2", 11, 2 },    // then channel 2 of layer 3
            { "Channel 3, Layer 2", 11, 2 },
            { "layer 2 channel 3", 11, 2 },
            { "ch 3 la 2", 11, 2 },
            { "channel 2 layer 3", 18, 2 },
            { "fader", 87, 2 },          // the fader, then its touch
            { "knob 2 upper", 82, 2 },   // the knob, then its push
            { "1", 1, -1 },              // the id first, then every title with a 1
            { "27", 27, -1 },
            { "jog wheel", 85, 1 },
            { "play", 51, 1 },           // the transport keys by what they do
            { "stop", 49, 1 },
            { "fast", 50, 1 },
            { "channel 12", 0, 0 },      // a number must be the whole number
            { "nothing like it", 0, 0 },
            { "   ", 0, 0 },
        };

        for (const auto& c : cases)
        {
            const auto matches = searchControls (c.typed);
            SCOPED_TRACE (c.typed);

            if (c.count >= 0)
            {
                EXPECT_EQ ((int) matches.size(), c.count);
            }

            if (c.first != 0)
            {
                // Stops this test before front() is called on an empty list.
                ASSERT_FALSE (matches.empty());
                EXPECT_EQ (matches.front().id, c.first) << matches.front().title;
            }
        }
    }
}
