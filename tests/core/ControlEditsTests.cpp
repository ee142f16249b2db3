/*
 * Checks the edits a user makes to whole controls in an editor session: copy, paste to one control
 * or a group, number series, reset, and the menu that offers them. The pair tests choose an
 * assignment through the value lists, copy it, paste it and read the target back through the same
 * lists, so what the target's lists offer decides the expected outcome. A fresh session starts on
 * the read-only Mackie map, so a user protocol has to be chosen before an edit can succeed.
 * Control ids count from 1 and table rows from 0. Refused edits are compared with a snapshot taken
 * just before them, since they must leave the model as it was.
 */
#include <gtest/gtest.h>
#include "editor/edits/ControlMenu.h"
#include "editor/session/FreshSession.h"
#include "editor/session/SentMapping.h"
#include "surface/MappingText.h"
#include "model/FactoryData.h"
#include "support/ModelSnapshot.h"

namespace
{
    const juce::String enDash (juce::CharPointer_UTF8 ("\xe2\x80\x93"));

    // One control of each class the lists tell apart, with a choice that gives it an assignment
    // of its own (list, position), made in the jog mode that shows it.
    struct Sample
    {
        const char* name;
        int id;
        ValueListId list;
        // Counts from 0, as the lists do. In the MCP number list it equals the data number, so 42
        // means CC 42 once the type is CC.
        int position;
    };

    // Control 11 has to stay first, since AnMcpPasteSendsWhatTheSourceSends reads entry 0 and then
    // looks at row 10. The array length is part of pasteEveryPair's parameter type, so a new
    // sample needs the 7 there changed and an entry in huiSamples too.
    const Sample mcpSamples[] {
        { "channel button", 11, ValueListId::number, 42 },
        { "knob", 78, ValueListId::number, 17 },
        { "knob push", 64, ValueListId::number, 90 },
        { "jog wheel", 85, ValueListId::number, 33 },
        { "jog key", 69, ValueListId::number, 70 },
        { "fader", 87, ValueListId::number, 5 },
        { "fader touch", 86, ValueListId::number, 104 },
    };

    // Here a number position picks a function, and the function brings its zone and port along.
    // Control 87 stands twice because its functions lie in more than one zone, and what a target
    // can take depends on the zone.
    const Sample huiSamples[] {
        { "channel button", 11, ValueListId::number, 40 },
        { "knob", 78, ValueListId::number, 5 },
        { "knob push", 64, ValueListId::number, 70 },
        { "jog wheel", 85, ValueListId::number, 0 },
        { "jog key", 69, ValueListId::number, 12 },
        { "fader", 87, ValueListId::number, 3 },
        { "fader in zone 0x40", 87, ValueListId::number, 14 },
    };

    // A session on the protocol with the sample's own assignment chosen; under the MCP family
    // also a type and a channel of its own.
    void prepare (FreshSession& session, Protocol p, const Sample& s)
    {
        // The protocol comes first because the choices after it go into the map of the current
        // protocol. ASSERT_TRUE returns from the function it stands in, which is why this helper
        // has to return void.
        session.chooseProtocol (p);
        // A jog key keeps an assignment per jog mode, so the mode has to be set before the choice
        // is made.
        session.setJogMode (jogModeShowing (s.id));

        if (p == Protocol::usrdefMcp)
        {
            // Position 1 of the type list is CC (0x0B) and position 9 of the channel list is
            // channel 10, which together give the status byte 0xB9.
            ASSERT_TRUE (session.choose (ValueListId::type, s.id, 1).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::channel, s.id, 9).wasOk());
        }

        ASSERT_TRUE (session.choose (s.list, s.id, s.position).wasOk());
    }

    ValueList listOf (const EditorSession& session, ValueListId list, int id)
    {
        // The control is read from the current map at each call, so the list follows earlier
        // edits. The jog mode passed on is worked out from the id, not taken from the session.
        return valueList (session.model(), list, ControlReading::of (getControl (session.model().getCurrentMap(), id)),
                          jogModeShowing (id));
    }

    // What the item a list shows says, read as a user reads it: the text after its position
    // ("0x40", "CC", "10", "Pan.6"), but only the number of an MCP data number, whose name
    // follows the control's own message type.
    juce::String itemText (const EditorSession& session, ValueListId list, int position, const ValueList& shown)
    {
        // A list can show no item at all. listOffers counts from 0 and never comes this way, so
        // this text stands for a selection that is missing, not for an item on offer.
        if (position < 0)
            return "(none)";

        // The name beside a number changes with the message type, so comparing full texts would
        // tell equal numbers of two controls apart. The position is the number itself here.
        if (list == ValueListId::number && ! isHuiFamily (session.model().getProtocol()))
            return juce::String (position);

        // The same item can stand at different positions in two controls' lists, so the position
        // in front is cut off before texts are compared. JUCE returns an empty string when the
        // text holds no ") ".
        return shown.items[position].fromFirstOccurrenceOf (") ", false, false).trim();
    }

    juce::String shownItem (const EditorSession& session, ValueListId list, int id)
    {
        const auto shown = listOf (session, list, id);
        return itemText (session, list, shown.selected, shown);
    }

    // Whether the control's list has an item that says the same.
    bool listOffers (const EditorSession& session, ValueListId list, int id, const juce::String& text)
    {
        // Looks through the whole list of the control and not just at its selected item, as the
        // question is what the control could take, whatever it holds now.
        const auto offered = listOf (session, list, id);

        for (int position = 0; position < offered.items.size(); ++position)
            if (itemText (session, list, position, offered) == text)
                return true;

        return false;
    }

    // Between every pair of control classes of a family: the target ends up showing the source's
    // three items, exactly when its lists offer all three; otherwise the map stays as it was and
    // the refusal names the item.
    void pasteEveryPair (Protocol p, const Sample (&samples)[7])
    {
        for (const auto& source : samples)
        {
            for (const auto& target : samples)
            {
                // Compares ids, not samples, so the two fader entries of the HUI family are not
                // pasted onto each other either. That leaves 42 ordered pairs for MCP and 40 for
                // HUI.
                if (source.id == target.id)
                    continue;

                const auto pair = toKey (p) + ": " + source.name + " to " + target.name;
                // A new session for each pair keeps the copied assignment and the edits of one
                // pair out of the next.
                FreshSession session;
                prepare (session, p, source);
                ASSERT_TRUE (session.copyControl (source.id).result.wasOk()) << pair;

                juce::StringArray expected;
                bool offered = true;

                // The texts are added in the order of allValueLists but read by the value of the
                // enum, so both orders have to agree: type at 0, channel at 1, number at 2. The
                // add must come before listOffers, which reads the entry just added.
                for (auto list : allValueLists)
                {
                    expected.add (shownItem (session, list, source.id));
                    offered = offered && listOffers (session, list, target.id, expected[(int) list]);
                }

                // The jog wheel's one function has a name of its own ("Tape Trspt"); the
                // functions of the address table name its address otherwise. Its address bytes
                // decide.
                const auto wheelToTable = p == Protocol::usrdefHui && source.id == ControlIds::jogWheel;

                if (wheelToTable)
                {
                    // Works the answer out again from the two address bytes alone, because the
                    // first result also counted the function name, which the target's list words
                    // differently.
                    offered = listOffers (session, ValueListId::type, target.id, expected[0])
                           && listOffers (session, ValueListId::channel, target.id, expected[1]);
                    // Blanked, not removed, so that the other indexes stay valid. The check after
                    // the paste skips an empty text.
                    expected.set (2, {});
                }

                // The mode has to be the target's before the paste, so that a jog key takes the
                // copy in the mode its list is read in. It is also set before the snapshot, so
                // that a refused paste can be compared with an unchanged model.
                session.setJogMode (jogModeShowing (target.id));
                const ModelSnapshot before (session.model());
                const auto report = session.paste (target.id);

                // Tests both directions: a paste the lists allow must succeed, and one they do not
                // allow must fail.
                EXPECT_EQ (report.result.wasOk(), offered) << pair << ": " << report.text;

                if (offered)
                {
                    // Reads the target back through its own lists, so what is compared is what a
                    // user would see there after the paste.
                    for (auto list : allValueLists)
                    {
                        if (expected[(int) list].isEmpty())
                            continue;

                        EXPECT_EQ (shownItem (session, list, target.id), expected[(int) list]) << pair << ", " << valueListName (list);
                    }

                    EXPECT_TRUE (report.text.startsWith ("Pasted ")) << report.text;
                }
                else
                {
                    // A refusal must not leave part of the copy behind, such as the type without
                    // the number.
                    expectSameModel (before, session.model());
                    EXPECT_TRUE (report.text.startsWith ("Paste: ")) << report.text;
                    EXPECT_TRUE (report.text.contains (" takes no ")) << report.text;
                }
            }
        }
    }

    TEST (ControlPaste, McpEveryPairOfControlClassesTakesTheCopy)
    {
        pasteEveryPair (Protocol::usrdefMcp, mcpSamples);
    }

    TEST (ControlPaste, HuiPairsTakeTheCopyExactlyWhenTheirListsOfferIt)
    {
        pasteEveryPair (Protocol::usrdefHui, huiSamples);
    }

    TEST (ControlPaste, RefusalsNameWhatTheTargetLacks)
    {
        // The text is only the start of the expected report. The button's zone is left open after
        // "0x", while the knob and fader cases name theirs.
        struct Case { const char* name; Protocol copiedUnder, pastedUnder; int source, target; const char* text; };
        const Case cases[] {
            { "the other family", Protocol::usrdefMcp, Protocol::usrdefHui, 1, 2, "Paste: a User Define (HUI) map takes no Note" },
            { "a button's zone into a knob", Protocol::usrdefHui, Protocol::usrdefHui, 1, 78, "Paste: a knob takes no Value1 0x" },
            { "a knob's zone into a button", Protocol::usrdefHui, Protocol::usrdefHui, 78, 1, "Paste: a button takes no Value1 0x40" },
            { "a fader's zone into a knob", Protocol::usrdefHui, Protocol::usrdefHui, 87, 78, "Paste: a knob takes no Value1 0x20" },
            { "into a factory map", Protocol::usrdefMcp, Protocol::mackie, 1, 2, "Paste: the Mackie map is read-only" },
        };

        for (const auto& c : cases)
        {
            FreshSession session;
            session.chooseProtocol (c.copiedUnder);
            ASSERT_TRUE (session.copyControl (c.source).result.wasOk()) << c.name;
            // The copy must outlive the change of protocol, or the first and last case would
            // report that nothing is copied.
            session.chooseProtocol (c.pastedUnder);

            // Taken after the protocol change, so that only the paste could make a difference.
            const ModelSnapshot before (session.model());
            const auto report = session.paste (c.target);
            EXPECT_TRUE (report.result.failed()) << c.name;
            EXPECT_TRUE (report.text.startsWith (c.text)) << c.name << ": " << report.text;
            expectSameModel (before, session.model());
        }

        FreshSession session;
        // A user map is needed to get this answer, because a factory map is refused as read-only
        // even when nothing has been copied.
        session.chooseProtocol (Protocol::usrdefMcp);
        EXPECT_EQ (session.paste (3).text, "Paste: nothing is copied yet");
        // Copy is refused on a factory map too, although it would change nothing there.
        session.chooseProtocol (Protocol::logic);
        EXPECT_EQ (session.copyControl (3).text, "Copy: the Logic Pro map is read-only");
    }

    TEST (ControlPaste, AUserHuiPairThatNoFunctionNamesIsPastedAsItsBytes)
    {
        // The last zone and port the lists offer that no entry of the address table holds.
        int zone = 0, port = 0;
        // Without a break the last free pair wins. Port q stands for the byte 0x40 + q, so port 3
        // is looked up as 0x43.
        for (int z = 0; z < FactoryData::huiZoneCount; ++z)
            for (int q = 0; q < FactoryData::huiPortCount; ++q)
                if (FactoryData::indexOfAddress (FactoryData::huiAddressTable(), { (uint8_t) z, (uint8_t) (0x40 + q) }) < 0)
                    zone = z, port = q;

        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        // Under HUI the type list holds the zones and the channel list the ports, each at its own
        // number, so the loop values serve as positions.
        ASSERT_TRUE (session.choose (ValueListId::type, 11, zone).wasOk());
        ASSERT_TRUE (session.choose (ValueListId::channel, 11, port).wasOk());
        ASSERT_TRUE (session.copyControl (11).result.wasOk());
        ASSERT_TRUE (session.paste (20).result.wasOk());

        // Byte 1 holds the zone and byte 2 the port with 0x40 added, the same form the table
        // lookup above uses.
        EXPECT_EQ (session.model().readControlHuiByte (Protocol::usrdefHui, 20, 1), zone);
        EXPECT_EQ (session.model().readControlHuiByte (Protocol::usrdefHui, 20, 2), 0x40 + port);
        // With no function to name the pair, the copied assignment is described by its two bytes
        // in hex.
        EXPECT_EQ (assignmentText (*session.copiedAssignment()),
                   juce::String::formatted ("Value1 0x%02X, Value2 0x%02X", zone, 0x40 + port));
    }

    TEST (ControlPaste, AnMcpPasteSendsWhatTheSourceSends)
    {
        FreshSession session;
        prepare (session, Protocol::usrdefMcp, mcpSamples[0]);
        ASSERT_TRUE (session.copyControl (11).result.wasOk());
        EXPECT_EQ (assignmentText (*session.copiedAssignment()), "CC 42, channel 10");
        ASSERT_TRUE (session.paste (30).result.wasOk());

        const auto& table = session.model().getTables().userMcpTable;
        // Bytes 0 to 2 are the type, the status byte and the number: 0x0B, 0xB9 and 42 for this
        // sample. Rows 29 and 10 belong to controls 30 and 11.
        for (size_t byte : { 0, 1, 2 })
            EXPECT_EQ (table[29][byte], table[10][byte]) << "byte " << byte;
    }

    TEST (ControlPasteToGroup, EachGroupTakesTheCopyAndNothingElseChanges)
    {
        // Layers count from 0 here and from 1 in the titles: layer 1 starts at 1 * 8 + 1 = 9 and
        // is called layer 2. Empty ids stand for controls 1 to 40, filled in below. The transport
        // group leaves out 47.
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
                // Set before controlsOf, pasteGroupTitle and pasteToGroup, since the layer and
                // bank groups depend on the selection at the time of the call.
                session.selection().currentLayer = c.layer;
                session.selection().upperKnobBank = c.upperBank;
                EXPECT_EQ (controlsOf (c.group, session.selection()), ids) << c.title;
                EXPECT_EQ (pasteGroupTitle (c.group, session.selection()), c.title);

                // A source of the group's own class, given an assignment no member has at start.
                const auto source = ids.front();
                ASSERT_TRUE (session.choose (ValueListId::number, source, p == Protocol::usrdefMcp ? 99 : 6).wasOk());
                ASSERT_TRUE (session.copyControl (source).result.wasOk());
                // Taken after the source's edit and before the paste, so it holds the value
                // members must get as well as the old values the others must keep. Plain auto
                // makes it a copy that the paste cannot change.
                const auto copied = session.model().getTables();
                // A ValueTree shares its data when assigned, so without createCopy this would
                // change along with the map and the check below could not fail.
                const auto mapBefore = session.model().getCurrentMap().createCopy();

                const auto report = session.pasteToGroup (c.group);
                ASSERT_TRUE (report.result.wasOk()) << c.title << ": " << report.text;
                EXPECT_TRUE (report.text.endsWith (" to " + juce::String (c.title))) << report.text;

                const auto& now = session.model().getTables();
                for (int id = 1; id <= controlCount; ++id)
                {
                    const auto member = std::find (ids.begin(), ids.end(), id) != ids.end();
                    // Ids are turned into table rows by taking off 1, for the control under test
                    // and for the source.
                    const auto i = (size_t) (id - 1), s = (size_t) (source - 1);

                    if (p == Protocol::usrdefMcp)
                        EXPECT_EQ (now.userMcpTable[i][2], member ? copied.userMcpTable[s][2] : copied.userMcpTable[i][2]) << c.title << " " << id;
                    else
                        EXPECT_EQ (now.userHuiFunction[i], member ? copied.userHuiFunction[s] : copied.userHuiFunction[i]) << c.title << " " << id;

                    if (! member)
                    {
                        // isEquivalentTo compares the contents, properties and children included,
                        // where == would only ask whether both refer to the same tree.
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
        // The zone comes from the knob's factory assignment, so no edit is needed first and the
        // undo check below starts from an empty history.
        ASSERT_TRUE (session.copyControl (78).result.wasOk());   // a knob: zone 0x40

        const ModelSnapshot before (session.model());
        const auto report = session.pasteToGroup (PasteGroup::transport);
        EXPECT_EQ (report.text, "Paste to group: a button takes no Value1 0x40");
        expectSameModel (before, session.model());
        // A refused group paste must not leave an undo step that would undo nothing.
        EXPECT_FALSE (session.canUndo());
    }

    TEST (FillSeries, NumbersCountUpToAtMost127)
    {
        struct Case { const char* name; int from, count, start, step; const char* report; };
        // The last number is start + step * (count - 1): 106 + 3 * 7 = 127 still fits, while 121 +
        // 7 = 128 does not. The literals are split after the dash because a hex escape would
        // otherwise take a following digit such as 8 as part of itself.
        const Case cases[] {
            { "a layer from its first button", 9, 8, 36, 1, "Filled Channel 1\xe2\x80\x93" "8, layer 2: CC 36\xe2\x80\x93" "43, channel 10" },
            { "reaching 127 exactly", 9, 8, 120, 1, "Filled Channel 1\xe2\x80\x93" "8, layer 2: CC 120\xe2\x80\x93" "127, channel 10" },
            { "a step of 3 reaching 127", 45, 8, 106, 3, "Filled Mute to Record: CC 106\xe2\x80\x93" "127 in steps of 3, channel 10" },
            { "one past 127", 9, 8, 121, 1, "Fill series: CC 121\xe2\x80\x93" "128 would pass 127" },
            { "a step past 127", 55, 6, 100, 6, "Fill series: CC 100\xe2\x80\x93" "130 would pass 127" },
            { "a series of one at 127", 60, 1, 127, 1, "Filled Side button 6: CC 127, channel 10" },
            { "the rest of a knob bank's pushes", 73, 3, 0, 1, "Filled Knob push 2\xe2\x80\x93" "4, upper bank: CC 0\xe2\x80\x93" "2, channel 10" },
        };

        for (const auto& c : cases)
        {
            FreshSession session;
            session.chooseProtocol (Protocol::usrdefMcp);
            // Only the first control gets CC on channel 10. The record checks below then show that
            // the series hands its type and channel on to the rest.
            ASSERT_TRUE (session.choose (ValueListId::type, c.from, 1).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::channel, c.from, 9).wasOk());

            auto controls = seriesFrom (c.from);
            // Must come before the resize, which would fill a list that is too short with id 0,
            // and no control has that id.
            ASSERT_GE ((int) controls.size(), c.count) << c.name;
            controls.resize ((size_t) c.count);

            const ModelSnapshot before (session.model());
            const auto report = session.fillSeries (controls, c.start, c.step);
            // The reports hold UTF-8 dashes, so they have to be wrapped; a juce::String made from
            // a plain char pointer expects ASCII.
            EXPECT_EQ (report.text, juce::String (juce::CharPointer_UTF8 (c.report))) << c.name;

            if (report.result.failed())
            {
                // A series that would pass 127 is refused as a whole, so even the numbers that
                // would fit are not written.
                expectSameModel (before, session.model());
                continue;
            }

            const auto& table = session.model().getTables().userMcpTable;
            for (size_t i = 0; i < controls.size(); ++i)
            {
                const auto& record = table[(size_t) (controls[i] - 1)];
                // 11 is the CC type 0x0B, and 0xB9 joins it with channel 10 counted from 0. With
                // start 106 and step 3, the third control (i = 2) gets 112.
                EXPECT_EQ (record[0], 11) << c.name;
                EXPECT_EQ (record[1], 0xB9) << c.name;
                EXPECT_EQ (record[2], c.start + c.step * (int) i) << c.name;
            }
        }
    }

    TEST (FillSeries, GroupsRunToTheirEndInIdOrder)
    {
        struct Case { int from; std::vector<int> ids; };
        // A series starts at the given control and stops at the end of its group: 14 ends with its
        // layer at 16, and 80 does not run on into the upper bank at 81. Starting at 46 skips 47.
        // The last line holds controls in no group, among them 41, just after the last channel
        // button.
        const Case cases[] {
            { 1, { 1, 2, 3, 4, 5, 6, 7, 8 } },
            { 14, { 14, 15, 16 } },
            { 80, { 80 } },
            { 81, { 81, 82, 83, 84 } },
            { 63, { 63, 64, 65, 66 } },
            { 46, { 46, 48, 49, 50, 51, 52, 53 } },
            { 57, { 57, 58, 59, 60 } },
            { 47, {} }, { 62, {} }, { 68, {} }, { 85, {} }, { 87, {} }, { 41, {} },
        };

        for (const auto& c : cases)
            EXPECT_EQ (seriesFrom (c.from), c.ids) << c.from;
    }

    TEST (FillSeries, OnlyTheUserMcpMapTakesASeries)
    {
        for (auto [p, text] : { std::pair<Protocol, const char*> { Protocol::usrdefHui, "Fill series: only the User Define (MCP) map takes number series" },
                                { Protocol::proTools, "Fill series: the Pro Tools map is read-only" } })
        {
            FreshSession session;
            session.chooseProtocol (p);
            const ModelSnapshot before (session.model());
            // The series would end at 11, well below 127, so the number range cannot be the cause
            // of the refusal.
            EXPECT_EQ (session.fillSeries ({ 1, 2 }, 10, 1).text, text);
            expectSameModel (before, session.model());
        }
    }

    TEST (ResetControl, PutsBackTheFactoryMessageOfOneControlOnly)
    {
        for (auto p : { Protocol::usrdefMcp, Protocol::usrdefHui })
        {
            // A second session that is never edited supplies the factory state to compare with.
            FreshSession factory;
            factory.chooseProtocol (p);
            const auto factoryStream = SentMapping::streamOf (factory.model());

            FreshSession session;
            session.chooseProtocol (p);
            // Three edits are made so that resetting one can be seen to spare the others: 5, its
            // neighbour 6, and jog key 68 in jog mode 1.
            ASSERT_TRUE (session.choose (ValueListId::number, 5, 20).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::number, 6, 21).wasOk());
            session.setJogMode (1);
            ASSERT_TRUE (session.choose (ValueListId::number, 68, 9).wasOk());
            session.setJogMode (0);
            const auto edited = session.model().getTables();

            EXPECT_FALSE (hasFactoryAssignment (session.model(), 5));
            const auto report = session.resetControl (5);
            ASSERT_TRUE (report.result.wasOk());
            EXPECT_EQ (report.text, "Reset Channel 5, layer 1 to its factory message");
            EXPECT_TRUE (hasFactoryAssignment (session.model(), 5));
            EXPECT_FALSE (hasFactoryAssignment (session.model(), 6));
            // Row 5 is control 6, which must keep its record when control 5 is reset.
            EXPECT_EQ (session.model().getTables().userMcpTable[5], edited.userMcpTable[5]);

            ASSERT_TRUE (session.resetControl (6).result.wasOk());
            // The session is back in jog mode 0 here although 68 was edited in mode 1, so the
            // reset has to reach the key's assignment without help from the current mode.
            ASSERT_TRUE (session.resetControl (68).result.wasOk());
            // With the three edits taken back, the stream as a whole must equal the factory one,
            // which would also show a stray change to another control.
            EXPECT_EQ (SentMapping::streamOf (session.model()), factoryStream) << toKey (p);
            // Compares the control's entry in the map as well, since the stream covers only what
            // is sent.
            EXPECT_EQ (getControl (session.model().getCurrentMap(), 5).toXmlString(),
                       getControl (factory.model().getCurrentMap(), 5).toXmlString()) << toKey (p);
        }

        FreshSession session;
        EXPECT_EQ (session.resetControl (5).text, "Reset: the Mackie map is read-only");
    }

    TEST (ControlMenu, GreysWhatCannotApplyAndSaysWhy)
    {
        auto find = [] (const std::vector<ControlMenuItem>& menu, ControlCommand command)
        {
            // The result of the search is used without a check, so the command asked for has to be
            // in the menu. The item is returned by value and stays usable after menu is assigned
            // again.
            return *std::find_if (menu.begin(), menu.end(), [command] (const auto& i) { return i.command == command; });
        };

        FreshSession session;
        auto menu = controlMenu (session, 3);
        ASSERT_EQ (menu.size(), 7u);

        // The last two work on the whole map, whatever it is: its picture and the device monitor.
        EXPECT_EQ (menu[5].command, ControlCommand::exportPicture);
        EXPECT_TRUE (menu[5].startsSection);
        EXPECT_EQ (menu[6].command, ControlCommand::deviceMonitor);
        EXPECT_TRUE (menu[5].enabled && menu[6].enabled);
        // Keeps the five commands that edit a control, which are the ones a read-only map has to
        // grey.
        menu.resize (5);

        for (const auto& item : menu)
        {
            EXPECT_FALSE (item.enabled) << item.text;
            EXPECT_TRUE (item.reason.endsWith ("the Mackie map is read-only")) << item.reason;
        }

        session.chooseProtocol (Protocol::usrdefMcp);
        menu = controlMenu (session, 3);
        EXPECT_TRUE (find (menu, ControlCommand::copy).enabled);
        EXPECT_EQ (find (menu, ControlCommand::paste).reason, "Paste: nothing is copied yet");
        EXPECT_TRUE (find (menu, ControlCommand::fillSeries).enabled);
        EXPECT_EQ (find (menu, ControlCommand::resetControl).reason, "Reset: Channel 3, layer 1 already sends its factory message");
        // Index 3 is the fill series item, so this line depends on the order of the menu.
        EXPECT_EQ (controlMenu (session, 47)[3].reason, "Fill series: Record arm belongs to no group of controls");

        session.chooseProtocol (Protocol::usrdefHui);
        // The knob's copy carries zone 0x40, which a button cannot take. That makes paste into
        // control 3 fail for a reason other than an empty clipboard.
        session.copyControl (78);
        menu = controlMenu (session, 3);
        EXPECT_EQ (find (menu, ControlCommand::paste).reason, "Paste: a button takes no Value1 0x40");
        EXPECT_EQ (find (menu, ControlCommand::fillSeries).reason, "Fill series: only the User Define (MCP) map takes number series");

        const auto groups = find (menu, ControlCommand::pasteToGroup);
        // Stays enabled although a plain paste into this button is refused, because the knobs of
        // the bank can still take the copy.
        EXPECT_TRUE (groups.enabled);
        ASSERT_EQ (groups.subItems.size(), 5u);
        for (const auto& sub : groups.subItems)
            EXPECT_EQ (sub.enabled, sub.group == PasteGroup::bankKnobs) << sub.text;
    }
}
