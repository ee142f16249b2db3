/*
 * Drives an editor session through edits, pastes, fills, resets and loads, and checks that undo
 * and redo restore the model and the outgoing stream exactly. The sequence test runs stored
 * actions between two Content records, undoes until nothing is left while counting the steps, then
 * redoes to the end. The other tests walk one session through a fixed order of calls, where an
 * expectation rests on what the earlier edits, saves, loads and sends left behind. Unsaved and
 * sent states are judged by content, so an undo can bring them back. The status test needs a
 * virtual port with a simulated device before it can send.
 */
#include <gtest/gtest.h>
#include "editor/session/EditorStatus.h"
#include "editor/session/FreshSession.h"
#include "support/ModelSnapshot.h"
#include "simulator/SimulatedZelvix.h"
#include "support/TempFolder.h"
#include "support/VirtualPortsFixture.h"
#include <functional>

namespace
{
    // What undo and redo must bring back exactly: the whole tree, the working tables and the
    // stream that Send Data would transmit.
    struct Content
    {
        ModelSnapshot model;
        juce::String stream;

        // The stream is worked out at construction, since the session goes on changing while this
        // record has to keep the earlier state.
        explicit Content (const EditorSession& session)
            : model (session.model()), stream (SentMapping::streamOf (session.model())) {}
    };

    // Records the present state and compares it part by part, so a failure shows whether the tree,
    // the tables, the protocol or the stream went wrong.
    void expectContent (const Content& expected, const EditorSession& session, const juce::String& when)
    {
        const Content now (session);
        EXPECT_EQ (now.model.tree, expected.model.tree) << when;
        EXPECT_TRUE (now.model.tables == expected.model.tables) << when;
        EXPECT_EQ (now.model.protocol, expected.model.protocol) << when;
        EXPECT_EQ (now.stream, expected.stream) << when;
    }

    using Action = std::function<void (EditorSession&)>;

    // The arguments are captured by value because the action runs long after this call has
    // returned. A failed ASSERT leaves only the lambda, so the later actions of a sequence still
    // run.
    Action pick (ValueListId list, int control, int position)
    {
        return [=] (EditorSession& s) { ASSERT_TRUE (s.choose (list, control, position).wasOk()); };
    }

    // Leaves no undo step: the jog key row has two actions and expects one step.
    Action jogMode (int mode)   { return [=] (EditorSession& s) { s.setJogMode (mode); }; }
    // A step only if it changes something: it is the third step after two edits of the user map,
    // and none on the untouched Mackie map.
    Action reset()              { return [] (EditorSession& s) { s.resetTables(); }; }

    // The copy adds no step, so copy and paste together count once, or not at all when a control
    // is pasted onto itself.
    Action copyAndPaste (int from, int to)
    {
        return [=] (EditorSession& s) { s.copyControl (from); ASSERT_TRUE (s.paste (to).result.wasOk()); };
    }

    // However many controls the group has, the paste is undone as one step.
    Action copyAndPasteToGroup (int from, PasteGroup group)
    {
        return [=] (EditorSession& s) { s.copyControl (from); ASSERT_TRUE (s.pasteToGroup (group).result.wasOk()); };
    }

    // The whole run of controls starting at "from" is filled with a step of 1 and counts as a
    // single undo step.
    Action fillFrom (int from, int start)
    {
        return [=] (EditorSession& s) { ASSERT_TRUE (s.fillSeries (seriesFrom (from), start, 1).result.wasOk()); };
    }

    Action resetOne (int id)    { return [=] (EditorSession& s) { ASSERT_TRUE (s.resetControl (id).result.wasOk()); }; }

    // A map saved by another session after its own edits, for the load cases.
    juce::File editedMapFile (const TempFolder& folder, Protocol p)
    {
        FreshSession other;
        other.chooseProtocol (p);
        other.choose (ValueListId::number, 3, 9);
        other.choose (ValueListId::channel, 12, 4);
        // The protocol key in the name keeps the files of two protocols apart in the same folder.
        const auto file = folder.file (toKey (p) + ".mapora");
        EXPECT_TRUE (other.saveFile (file).wasOk());
        return file;
    }

    struct Sequence
    {
        const char* name;
        Protocol protocol;
        std::vector<Action> actions;
        int steps;   // actions that changed something
    };

    TEST (EditHistory, EverySequenceUndoesToTheStartAndRedoesToTheEnd)
    {
        TempFolder folder;
        const auto hui = editedMapFile (folder, Protocol::usrdefHui);
        const auto mcp = editedMapFile (folder, Protocol::usrdefMcp);
        // The file is captured by value, as the action outlives this call. The result is wrapped
        // in Action so that it can stand beside the picks in a row's list.
        auto load = [] (juce::File f) { return Action ([f] (EditorSession& s) { ASSERT_TRUE (s.loadFile (f).wasOk()); }); };

        // A step count below the number of actions marks something that must leave no trace in the
        // history. Three rows expect 0: a reset of factory tables, a paste onto the same control
        // and a choice already in place.
        const Sequence sequences[] {
            { "mcp type", Protocol::usrdefMcp, { pick (ValueListId::type, 1, 1) }, 1 },
            { "mcp channel", Protocol::usrdefMcp, { pick (ValueListId::channel, 9, 5) }, 1 },
            { "mcp number", Protocol::usrdefMcp, { pick (ValueListId::number, 77, 100) }, 1 },
            { "mcp all three, two controls", Protocol::usrdefMcp,
              { pick (ValueListId::type, 45, 1), pick (ValueListId::number, 45, 7), pick (ValueListId::channel, 87, 3) }, 3 },
            { "mcp jog wheel in jog mode 0", Protocol::usrdefMcp, { pick (ValueListId::number, 85, 20) }, 1 },
            { "hui value1", Protocol::usrdefHui, { pick (ValueListId::type, 1, 3) }, 1 },
            { "hui value2", Protocol::usrdefHui, { pick (ValueListId::channel, 2, 4) }, 1 },
            { "hui function of a button", Protocol::usrdefHui, { pick (ValueListId::number, 3, 40) }, 1 },
            { "hui knob and fader", Protocol::usrdefHui,
              { pick (ValueListId::number, 78, 5), pick (ValueListId::number, 87, 3) }, 2 },
            { "hui jog key in jog mode 3", Protocol::usrdefHui, { jogMode (3), pick (ValueListId::number, 70, 12) }, 1 },
            { "the R reset after edits", Protocol::usrdefMcp,
              { pick (ValueListId::number, 1, 90), pick (ValueListId::channel, 2, 7), reset() }, 3 },
            { "the R reset of factory tables changes nothing", Protocol::mackie, { reset() }, 0 },
            { "a load of another protocol's map", Protocol::mackie, { load (hui) }, 1 },
            { "an edit, a load over it, an edit", Protocol::usrdefMcp,
              { pick (ValueListId::number, 3, 60), load (mcp), pick (ValueListId::type, 3, 2) }, 3 },
            { "mcp paste", Protocol::usrdefMcp, { pick (ValueListId::number, 3, 60), copyAndPaste (3, 20) }, 2 },
            { "hui paste to a group", Protocol::usrdefHui,
              { pick (ValueListId::number, 9, 40), copyAndPasteToGroup (9, PasteGroup::layerChannels) }, 2 },
            { "mcp fill series", Protocol::usrdefMcp, { fillFrom (9, 36) }, 1 },
            { "hui reset of one control", Protocol::usrdefHui, { pick (ValueListId::number, 4, 30), resetOne (4) }, 2 },
            { "a paste of what is already there", Protocol::usrdefMcp, { copyAndPaste (3, 3) }, 0 },
            { "a choice of what is already there", Protocol::usrdefMcp, { pick (ValueListId::channel, 1, 0) }, 0 },
        };

        for (const auto& sequence : sequences)
        {
            FreshSession session;
            session.chooseProtocol (sequence.protocol);
            // Taken after the protocol choice, because that choice is no step and undo could not
            // go back past it.
            const Content start (session);

            for (const auto& action : sequence.actions)
                action (session);

            const Content end (session);
            int undone = 0;

            // Counting until undo() returns false catches both missing and surplus steps. For "mcp
            // all three, two controls" it must return true three times and then false.
            while (session.undo())
                ++undone;

            EXPECT_EQ (undone, sequence.steps) << sequence.name;
            expectContent (start, session, juce::String ("undone: ") + sequence.name);

            // The body is empty because the condition does the work: redo() repeats one step per
            // call until it returns false.
            while (session.redo()) {}

            expectContent (end, session, juce::String ("redone: ") + sequence.name);
        }
    }

    TEST (EditHistory, UndoGoesBackToTheMapAndTheControlItChanged)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        session.setJogMode (2);
        // The edit is made on control 69 in jog mode 2; undo has to bring back both, along with
        // the map.
        session.choose (ValueListId::number, 69, 15);

        // Navigation in between is no step of its own.
        session.chooseProtocol (Protocol::logic);
        session.setJogMode (0);
        session.selection().selectedControl = 5;

        ASSERT_TRUE (session.undo());
        EXPECT_EQ (session.model().getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (session.selection().selectedControl, 69);
        EXPECT_EQ (session.selection().jogMode, 2);
        EXPECT_FALSE (session.undo()) << "the protocol choices left no step";

        // Leaves the edited map once more, so redo has to return to it by itself. It also shows
        // that choosing a protocol after an undo does not drop the redo.
        session.chooseProtocol (Protocol::mackie);
        ASSERT_TRUE (session.redo());
        EXPECT_EQ (session.model().getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (session.selection().selectedControl, 69);
    }

    TEST (EditHistory, ANewActionAfterAnUndoDropsTheRedo)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 1, 10);
        session.undo();
        // Makes sure there is a redo to lose; otherwise the check at the end would also pass on an
        // empty history.
        ASSERT_TRUE (session.canRedo());

        // The new edit is on another control than the undone one, and still the redo goes.
        session.choose (ValueListId::number, 2, 11);
        EXPECT_FALSE (session.canRedo());
    }

    TEST (UnsavedMaps, FollowTheContentFromStartSaveAndLoad)
    {
        TempFolder folder;
        FreshSession session;

        // Looking at every map changes none of them.
        for (int p = 0; p < protocolCount; ++p)
            session.chooseProtocol ((Protocol) p);

        session.setJogMode (3);
        session.setJogMode (0);
        EXPECT_TRUE (session.mapsWithUnsavedChanges().isEmpty());

        session.chooseProtocol (Protocol::usrdefMcp);
        session.choose (ValueListId::number, 4, 33);
        EXPECT_EQ (session.mapsWithUnsavedChanges(), juce::Array<Protocol> { Protocol::usrdefMcp });

        session.undo();
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp)) << "undone back to the start";

        // The edit is put back before saving, so the file holds position 33 for control 4. From
        // here on that is the saved state, and undoing to the start content counts as a change.
        session.redo();
        const auto file = folder.file ("user.mapora");
        ASSERT_TRUE (session.saveFile (file).wasOk());
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp));

        session.undo();
        EXPECT_TRUE (session.hasUnsavedChanges (Protocol::usrdefMcp)) << "the saved map had the edit";
        session.redo();
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp)) << "redone back to the saved map";

        // A failed save marks nothing.
        session.choose (ValueListId::number, 4, 34);
        // The target is the folder itself, which cannot be written as a file, so the save fails
        // and the edit to 34 stays unsaved.
        EXPECT_TRUE (session.saveFile (folder.get()).failed());
        EXPECT_TRUE (session.hasUnsavedChanges (Protocol::usrdefMcp));

        // A load gives the loaded map its file's state; another map's changes stay.
        session.chooseProtocol (Protocol::usrdefHui);
        session.choose (ValueListId::number, 1, 20);
        // The file decides which map is replaced, not the map on screen: with the HUI map current,
        // the MCP map gets its saved content back and loses the edit to 34, while the HUI edit
        // remains unsaved.
        ASSERT_TRUE (session.loadFile (file).wasOk());
        EXPECT_EQ (session.mapsWithUnsavedChanges(), juce::Array<Protocol> { Protocol::usrdefHui });
        // A failed load must leave the marks alone, so the MCP map still counts as saved from the
        // load before.
        EXPECT_TRUE (session.loadFile (folder.file ("missing.mapora")).failed());
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp));
    }

    TEST (EditorStatusTexts, PortSavedAndSent)
    {
        ScopedVirtualPorts ports;
        // Declared after the ports it uses, so it is destroyed before them.
        simulator::SimulatedZelvix device (ports.ports());
        const juce::String port ("Tarvik Zelvix MIDI");
        FreshSession session;

        auto status = currentEditorStatus (session);
        EXPECT_EQ (status.portLine, "No port chosen");
        EXPECT_EQ (status.stateLine, "Saved, not sent");

        // The port name has to be set before send(), which looks the device up by it.
        session.model().setDeviceName (port);
        ASSERT_TRUE (session.send().wasOk());
        status = currentEditorStatus (session);
        EXPECT_EQ (status.portLine, "Port: Tarvik Zelvix MIDI");
        EXPECT_EQ (status.stateLine, "Saved, sent");
        EXPECT_EQ (status.description, "Output port: Tarvik Zelvix MIDI. The Mackie map has no unsaved changes "
                                       "and is what the device was last sent.");

        session.chooseProtocol (Protocol::usrdefMcp);
        EXPECT_EQ (currentEditorStatus (session).stateLine, "Saved, not sent") << "another map than the one sent";
        ASSERT_TRUE (session.send().wasOk());
        // One edit turns both halves of the line, as the content now differs from the saved map
        // and from the one sent. The undo restores both without a new save or send.
        session.choose (ValueListId::number, 8, 1);
        EXPECT_EQ (currentEditorStatus (session).stateLine, "Unsaved, not sent");
        session.undo();
        EXPECT_EQ (currentEditorStatus (session).stateLine, "Saved, sent") << "undone back to what was sent";

        // The port list no longer holds the port: the line says so, and a send fails as before.
        EXPECT_TRUE (editorStatus (session, { "Other MIDI" }).portGone);
        // Passing a port list of its own plays an unplugged port without touching the virtual one;
        // the chosen name stays in the line.
        EXPECT_EQ (editorStatus (session, { "Other MIDI" }).portLine, "Port gone: Tarvik Zelvix MIDI");
        session.model().setDeviceName ("Tarvik Unplugged MIDI");
        EXPECT_TRUE (currentEditorStatus (session).portGone);
        EXPECT_EQ (session.send().getErrorMessage(), "Tarvik Unplugged MIDI: device does not exist");
        // The content is still what the first port was sent, but after the change of port and the
        // failed send it no longer counts as sent.
        EXPECT_EQ (currentEditorStatus (session).stateLine, "Saved, not sent");
    }

    TEST (EditorStatusTexts, TheQuitQuestionNamesTheMaps)
    {
        EXPECT_EQ (quitQuestion ({ Protocol::logic }), "The Logic Pro map has unsaved changes.\nQuit without saving them?");
        // Several maps are listed in the order given, separated by commas, and the sentence
        // changes to the plural.
        EXPECT_EQ (quitQuestion ({ Protocol::mackie, Protocol::usrdefMcp, Protocol::usrdefHui }),
                   "These maps have unsaved changes: Mackie, User Define (MCP), User Define (HUI).\nQuit without saving them?");
    }
}
