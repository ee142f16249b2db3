/*
 * Checks what an editor session tells its listeners, and when. A recorder subscribes to a session,
 * an action runs, and the kinds it collected are compared with the expected flags. The
 * table-driven test covers one action per row, refusals and no-ops included, while the two tests
 * after it look at what a listener can read during the call and at which control the lists follow.
 * Set-up steps have to run before the recorder subscribes, or their own announcements would be
 * counted.
 */
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/TempFolder.h"
#include <functional>

// The session announces each change once, where it happens, before the action returns: a view
// that follows it is current as soon as the action is done.
namespace
{
    // Subscribes for exactly its own lifetime. It keeps a reference to the session, so it must be
    // declared after the session and thus destroyed before it.
    struct Recorder : SessionListener
    {
        explicit Recorder (EditorSession& s) : session (s)   { session.addListener (this); }
        ~Recorder() override                                 { session.removeListener (this); }

        // Reads the model during the call, not afterwards, so a change announced before the model
        // was updated would leave the old value in these lists.
        void sessionChanged (const SessionChange& change) override
        {
            kinds.push_back (change.kinds);
            protocols.push_back (session.model().getProtocol());
            ports.add (session.model().getDeviceName());
        }

        EditorSession& session;
        std::vector<int> kinds;
        std::vector<Protocol> protocols;   // what a view reads when it is told
        juce::StringArray ports;
    };

    using C = SessionChange;
    using SessionStep = std::function<void (EditorSession&)>;

    // `setUp` brings the session to the state the action needs and goes unrecorded; only `action`
    // is measured.
    struct Case
    {
        const char* name;
        SessionStep setUp, action;
        int kinds;   // of the action's one announcement; 0: it announces nothing
    };

    const SessionStep nothing = [] (EditorSession&) {};
    // Moves to a map that can be edited. Without it a list choice is refused, as the "list choice
    // refused" row shows.
    const SessionStep userMcp = [] (EditorSession& s) { s.chooseFamily (0); };
}

TEST (SessionChanges, EachActionAnnouncesOnceWhatItChanged)
{
    TempFolder folder;
    const auto saved = folder.file ("saved.mapora");
    // An ASSERT inside a lambda leaves only the lambda: a failed save is reported, but the case
    // goes on. The "load" row uses this as its set-up, so it doesn't depend on the "save" row
    // having run.
    const SessionStep save = [saved] (EditorSession& s) { ASSERT_TRUE (s.saveFile (saved).wasOk()); };

    const std::vector<Case> cases {
        { "Control Mode", nothing, [] (EditorSession& s) { s.chooseMode (1); }, C::protocol },
        { "Control Protocol", nothing, [] (EditorSession& s) { s.chooseFamily (1); }, C::protocol },
        { "list choice", userMcp, [] (EditorSession& s) { s.choose (ValueListId::number, 5, 9); }, C::controls | C::selection },
        { "list choice refused", nothing, [] (EditorSession& s) { s.choose (ValueListId::number, 5, 9); }, 0 },
        { "copy", userMcp, [] (EditorSession& s) { s.copyControl (1); }, 0 },
        { "paste", [] (EditorSession& s) { s.chooseFamily (0); s.copyControl (1); }, [] (EditorSession& s) { s.paste (2); }, C::controls },
        { "paste with nothing copied", userMcp, [] (EditorSession& s) { s.paste (2); }, 0 },
        { "reset control", [] (EditorSession& s) { s.chooseFamily (0); s.choose (ValueListId::number, 5, 9); },
          [] (EditorSession& s) { s.resetControl (5); }, C::controls },
        { "R key", nothing, [] (EditorSession& s) { s.resetTables(); }, C::map },
        { "save", nothing, save, C::savedOrSent },
        { "load", save, [saved] (EditorSession& s) { s.loadFile (saved); }, C::map | C::protocol | C::savedOrSent },
        { "load that fails", nothing, [&folder] (EditorSession& s) { s.loadFile (folder.file ("none.mapora")); },
          C::map | C::protocol | C::savedOrSent },
        { "send without a port", nothing, [] (EditorSession& s) { s.send(); }, 0 },
        { "connect", nothing, [] (EditorSession& s) { s.connect ("Tarvik Zelvix MIDI"); }, C::port },
        { "selection", nothing, [] (EditorSession& s) { SelectionState state; state.selectedControl = 3; s.select (state, 3); }, C::selection },
        { "jog mode", nothing, [] (EditorSession& s) { s.setJogMode (2); }, C::selection | C::map },
        { "undo", [] (EditorSession& s) { s.chooseFamily (0); s.choose (ValueListId::number, 5, 9); },
          [] (EditorSession& s) { s.undo(); }, C::history },
        { "redo", [] (EditorSession& s) { s.chooseFamily (0); s.choose (ValueListId::number, 5, 9); s.undo(); },
          [] (EditorSession& s) { s.redo(); }, C::history },
        { "undo with nothing to undo", nothing, [] (EditorSession& s) { s.undo(); }, 0 },
    };

    for (const auto& c : cases)
    {
        // A new session for each row, so no clipboard, history or protocol carries over from the
        // row before.
        FreshSession session;
        c.setUp (session);

        // Subscribes only now, after the set-up, so that the count below starts at zero.
        Recorder heard (session);
        c.action (session);

        if (c.kinds == 0)
        {
            EXPECT_TRUE (heard.kinds.empty()) << c.name;
            continue;
        }

        // The size is asserted before the first element is read. A failure here ends the whole
        // test, so later rows are not run.
        ASSERT_EQ (heard.kinds.size(), 1u) << c.name;
        EXPECT_EQ (heard.kinds[0], c.kinds) << c.name;
    }
}

// A view told of a change reads the model as the change left it.
TEST (SessionChanges, AViewToldReadsTheChangedModel)
{
    FreshSession session;
    Recorder heard (session);

    session.chooseMode (2);
    session.connect ("Tarvik Zelvix MIDI");

    // One entry per action: index 0 was recorded during the mode change, index 1 during the
    // connect.
    ASSERT_EQ (heard.protocols.size(), 2u);
    EXPECT_EQ (heard.protocols[0], Protocol::proTools);
    EXPECT_EQ (heard.ports[1], "Tarvik Zelvix MIDI");
    EXPECT_EQ (session.model().getDeviceName(), "Tarvik Zelvix MIDI");
}

// The list choice's control is the one the lists show next, and a selection names its own.
TEST (SessionChanges, TheListedControlFollowsChoicesAndSelections)
{
    FreshSession session;
    session.chooseFamily (0);
    // 0 means that no control is listed yet.
    EXPECT_EQ (session.listedControl(), 0);

    ASSERT_TRUE (session.choose (ValueListId::number, 12, 4).wasOk());
    EXPECT_EQ (session.listedControl(), 12);
    EXPECT_EQ (session.selection().selectedControl, 12);

    // A place whose control the map lacks: selected for no edit, listed all the same.
    SelectionState none;
    session.select (none, 30);
    EXPECT_EQ (session.selection().selectedControl, 0);
    EXPECT_EQ (session.listedControl(), 30);
}
