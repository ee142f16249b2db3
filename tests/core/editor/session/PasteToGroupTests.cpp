// Paste to group: each group takes the copy, all of it or none.

#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/ModelSnapshot.h"

namespace
{
    // Runs the whole case table under both user protocols, with a new session per run. The paste
    // is judged by comparing the tables before and after it, so both a member that missed the copy
    // and a control outside the group that changed would show.
    TEST (ControlPasteToGroup, EachGroupTakesTheCopyAndNothingElseChanges)
    {
        // An empty `ids` stands for controls 1 to 40. The lists are compared as vectors, so their
        // order counts too.
        struct Case { PasteGroup group; int layer; bool upperBank; std::vector<int> ids; const char* title; };
        const Case cases[] {
            { PasteGroup::layerChannels, 1, false, { 9, 10, 11, 12, 13, 14, 15, 16 }, "Channel buttons of layer 2" },
            { PasteGroup::layerChannels, 4, false, { 33, 34, 35, 36, 37, 38, 39, 40 }, "Channel buttons of layer 5" },
            { PasteGroup::allChannels, 2, false, {}, "All 40 channel buttons" },
            { PasteGroup::bankKnobs, 0, false, { 77, 78, 79, 80 }, "Knobs of the lower bank" },
            { PasteGroup::bankKnobs, 0, true, { 81, 82, 83, 84 }, "Knobs of the upper bank" },
            { PasteGroup::transport, 0, false, { 45, 46, 48, 49, 50, 51, 52, 53 }, "Transport buttons" },
            { PasteGroup::side, 3, true, { 55, 56, 57, 58, 59, 60 }, "Side buttons" },
        };

        for (const auto& c : cases)
        {
            for (auto p : { Protocol::usrdefMcp, Protocol::usrdefHui })
            {
                auto ids = c.ids;
                if (ids.empty())
                    for (int id = 1; id <= 40; ++id)
                        ids.push_back (id);

                FreshSession session;
                session.chooseProtocol (p);
                // Layers count from 0 here but from 1 in the titles: layer 1 gives controls 9 to
                // 16 (1 * 8 + 1 onwards) and is titled "layer 2".
                session.selection().currentLayer = c.layer;
                session.selection().upperKnobBank = c.upperBank;
                EXPECT_EQ (controlsOf (c.group, session.selection()), ids) << c.title;
                EXPECT_EQ (pasteGroupTitle (c.group, session.selection()), c.title);

                // A source of the group's own class, given an assignment no member has at start.
                const auto source = ids.front();
                // The number must fit the source's list. A user HUI knob has only eight entries,
                // so 99 would be refused there, while 6 fits.
                ASSERT_TRUE (session.choose (ValueListId::number, source, p == Protocol::usrdefMcp ? 99 : 6).wasOk());
                ASSERT_TRUE (session.copyControl (source).result.wasOk());
                // Taken after the edit and before the paste, so the source already holds the new
                // number while the other members still have their old ones.
                const auto copied = session.model().getTables();
                // A ValueTree is a handle to shared data, so without a deep copy the paste would
                // change the "before" map as well.
                const auto mapBefore = session.model().getCurrentMap().createCopy();

                const auto report = session.pasteToGroup (c.group);
                ASSERT_TRUE (report.result.wasOk()) << c.title << ": " << report.text;
                EXPECT_TRUE (report.text.endsWith (" to " + juce::String (c.title))) << report.text;

                const auto& now = session.model().getTables();
                // Goes over every control, not just the members, to catch a paste that reaches too
                // far.
                for (int id = 1; id <= controlCount; ++id)
                {
                    const auto member = std::find (ids.begin(), ids.end(), id) != ids.end();
                    // Control ids start at 1 and table rows at 0: source 9 is row 8.
                    const auto i = (size_t) (id - 1), s = (size_t) (source - 1);

                    if (p == Protocol::usrdefMcp)
                        EXPECT_EQ (now.userMcpTable[i][2], member ? copied.userMcpTable[s][2] : copied.userMcpTable[i][2]) << c.title << " " << id;
                    else
                        EXPECT_EQ (now.userHuiFunction[i], member ? copied.userHuiFunction[s] : copied.userHuiFunction[i]) << c.title << " " << id;

                    if (! member)
                    {
                        EXPECT_TRUE (getControl (session.model().getCurrentMap(), id).isEquivalentTo (getControl (mapBefore, id))) << id;
                    }
                }
            }
        }
    }

    TEST (ControlPasteToGroup, OneMemberThatCannotTakeItLeavesTheWholeGroup)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        ASSERT_TRUE (session.copyControl (78).result.wasOk());   // a knob: zone 0x40

        // Taken after the copy, so only the refused paste is measured.
        const ModelSnapshot before (session.model());
        const auto report = session.pasteToGroup (PasteGroup::transport);
        EXPECT_EQ (report.text, "Paste to group: a button takes no Value1 0x40");
        expectSameModel (before, session.model());
        // The refused paste must leave no empty step in the undo history.
        EXPECT_FALSE (session.canUndo());
    }
}
