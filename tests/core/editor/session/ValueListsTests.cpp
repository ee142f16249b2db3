/*
 * Checks the three value lists of a control (type, channel and number) in both directions. The
 * first group of tests puts a model into a known state and compares the items, the selected
 * position and the enabled flag that the lists derive from it. The second group chooses list
 * positions and checks what is written to the map node and the working tables, or that nothing is
 * written when the choice is refused. Positions count from 0 throughout, even where the text shown
 * for them starts at 1.
 */
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "model/FactoryData.h"
#include "model/MappingIds.h"
#include "support/ModelSnapshot.h"

namespace
{
    // The lists of one control as a freshly started editor in the given jog mode shows them.
    struct Lists
    {
        ValueList type, channel, number;
    };

    // Reads the lists as they are now. A test that changes the model afterwards has to call this
    // again.
    Lists listsOf (EditorSession& session, int id)
    {
        return { session.list (ValueListId::type, id), session.list (ValueListId::channel, id),
                 session.list (ValueListId::number, id) };
    }

    // The base class takes the jog mode at construction, so the mode is in place before the
    // protocol is chosen.
    struct EditorUnder : FreshSession
    {
        explicit EditorUnder (Protocol p, int mode = 0) : FreshSession (mode)  { chooseProtocol (p); }
    };

    TEST (ValueLists, McpNoteOnChannelThreeNumberSixty)
    {
        EditorUnder session (Protocol::usrdefMcp);
        // Writes to the model directly instead of through a list choice, so the lists are tested
        // apart from the code that handles choices.
        session.model().setControlChannel (9, 3);
        session.model().setControlValue (9, 60);

        const auto lists = listsOf (session, 9);
        EXPECT_EQ (lists.type.items, juce::StringArray ({ "1) Note", "2) CC", "3) PitchBend" }));
        EXPECT_EQ (lists.type.selected, 0);
        EXPECT_EQ (lists.channel.items.size(), 16);
        EXPECT_EQ (lists.channel.items[0], "1");
        // Channel 3 is at position 2, because the list starts with channel 1 at position 0.
        EXPECT_EQ (lists.channel.selected, 2);
        EXPECT_EQ (lists.number.selected, 60);
        // The octave in brackets is the number divided by 12, less 1: 60 / 12 - 1 = 4, and 60
        // leaves no remainder, which gives C.
        EXPECT_EQ (lists.number.items[60], "60)  C(4)  F7");
        EXPECT_TRUE (lists.type.enabled && lists.channel.enabled && lists.number.enabled);

        // "%-2d" pads one-digit indexes with a blank; three digits run straight into ") ".
        EXPECT_EQ (lists.number.items[5], "5 )  F(-1)  Rec.6");
        // 100 is 8 * 12 + 4, so the octave is 8 - 1 = 7 and the note is four semitones above C, an
        // E.
        EXPECT_EQ (lists.number.items[100], "100)  E(7)  Zoom");
    }

    // The same position reads differently by message type: number 1 is a controller name on a knob
    // but has no name on a pitch bend fader.
    TEST (ValueLists, NumberNamesFollowTheControlsMessageType)
    {
        EditorUnder session (Protocol::usrdefMcp);
        EXPECT_EQ (session.list (ValueListId::number, 77).items[1], "1 ) Modulation(GM)");   // knob: controller
        EXPECT_EQ (session.list (ValueListId::number, 87).items[1], "1 ) ---");              // fader: pitch bend
        EXPECT_EQ (session.list (ValueListId::number, 87).selected, 0);
        // Position 2 is "3) PitchBend" in the type list.
        EXPECT_EQ (session.list (ValueListId::type, 87).selected, 2);

        // Logic names its notes from its own layout.
        EditorUnder logic (Protocol::logic);
        EXPECT_EQ (logic.list (ValueListId::number, 1).items[52], "52)  E(3)  Name/ Value");
    }

    TEST (ValueLists, FixedProtocolsShowTheirListsDisabled)
    {
        EditorUnder mackie (Protocol::mackie);
        const auto m = listsOf (mackie, 1);
        // Joined with "or" inside EXPECT_FALSE, so a single enabled list fails the check.
        EXPECT_FALSE (m.type.enabled || m.channel.enabled || m.number.enabled);
        EXPECT_EQ (m.type.selected, 0);
        EXPECT_EQ (m.channel.selected, 0);
        EXPECT_EQ (m.number.selected, 50);

        // pro-tools: the HUI lists, nothing selected in the address lists, the function selected.
        EditorUnder proTools (Protocol::proTools);
        const auto p = listsOf (proTools, 1);
        EXPECT_FALSE (p.number.enabled);
        EXPECT_EQ (p.type.items.size(), 30);
        // -1 means that no item is selected. Only the function list has a selection under this
        // protocol.
        EXPECT_EQ (p.type.selected, -1);
        EXPECT_EQ (p.channel.selected, -1);
        EXPECT_EQ (p.number.selected, 57);
        EXPECT_EQ (p.number.items[57], "57) Edit");
    }

    TEST (ValueLists, HuiItemTextsOfEachClass)
    {
        // `type` and `channel` hold just the first few expected items, and an empty list skips
        // that check. `numberCount` is the full length of the number list, and `lastNumber` is the
        // text at its end.
        struct Row { int id, jogMode; std::vector<const char*> type, channel; int numberCount; const char* lastNumber; };
        const Row rows[] {
            // Control 1 stands in zone 9: its second bytes name that zone's functions.
            { 1, 0, { " 0) Touch.1, Mute.1, Solo.1, Mon.1, Sel.1, Rec.1", " 1) Touch.2, Mute.2, Solo.2, Mon.2, Sel.2, Rec.2" },
              { "0) Mix", "1) Edit" }, 115, "114) Compare" },
            { 77, 0, { " 0) Pan.1, Pan.2, Pan.3, Pan.4, Pan.5, Pan.6, Pan.7, Pan.8" }, { " 0) Pan.1", " 1) Pan.2" }, 8, "7) Pan.8" },
            { 85, 0, { " 0) Tape Trspt" }, { " 0) Tape Trspt" }, 1, "0) Tape Trspt" },
            { 87, 0, {}, {}, 18, "17) " },
        };

        for (const auto& r : rows)
        {
            EditorUnder session (Protocol::usrdefHui, r.jogMode);
            const auto lists = listsOf (session, r.id);
            SCOPED_TRACE ("control " + std::to_string (r.id));

            for (size_t i = 0; i < r.type.size(); ++i)
                EXPECT_EQ (lists.type.items[(int) i], r.type[i]);
            for (size_t i = 0; i < r.channel.size(); ++i)
                EXPECT_EQ (lists.channel.items[(int) i], r.channel[i]);

            EXPECT_EQ (lists.number.items.size(), r.numberCount);
            // The last item is at `numberCount - 1`: for control 1 that is position 114 of 115.
            EXPECT_EQ (lists.number.items[r.numberCount - 1], r.lastNumber);
        }

        EditorUnder session (Protocol::usrdefHui);
        EXPECT_EQ (session.list (ValueListId::type, 1).items[14], "14) Rewind, Fast FWD, Stop, Play, Rec");
        EXPECT_EQ (session.list (ValueListId::type, 1).items[29], "29) --");
        EXPECT_EQ (session.list (ValueListId::channel, 1).items.size(), 8);
        // A fader has nine second bytes to choose from where a button has eight.
        EXPECT_EQ (session.list (ValueListId::channel, 87).items.size(), 9);

        // No item shows a raw byte.
        for (int id : { 1, 68, 77, 85, 87 })
            for (auto list : { ValueListId::type, ValueListId::channel })
                for (const auto& item : session.list (list, id).items)
                    EXPECT_FALSE (item.contains ("0x")) << id << ": " << item;

        // Choosing a zone renames the second bytes after it.
        std::vector<ValueListId> changed;
        // `changed` collects the lists whose contents the choice has altered, so that a view knows
        // which ones to fill again.
        ASSERT_TRUE (session.choose (ValueListId::type, 1, 14, &changed).wasOk());
        EXPECT_NE (std::find (changed.begin(), changed.end(), ValueListId::channel), changed.end());
        EXPECT_EQ (session.list (ValueListId::channel, 1).items[3], "3) Stop");
    }

    TEST (ValueLists, UserHuiSelectionsFollowTheAddress)
    {
        EditorUnder session (Protocol::usrdefHui);
        auto& model = session.model();

        // Factory control 1: function 57 at (9, 65).
        auto factory = listsOf (session, 1);
        EXPECT_EQ (factory.type.selected, 9);
        // The second byte 65 is 0x41, and the list starts at 0x40, so the position is 1.
        EXPECT_EQ (factory.channel.selected, 1);
        EXPECT_EQ (factory.number.selected, 57);

        // A second byte outside 0x40-0x47 selects no channel; a first byte beyond 29 selects 29.
        model.setControlHuiByte (1, 2, 0x30, false);
        // 0x35 is 53, well past the last zone position, 29.
        model.setControlHuiByte (1, 1, 0x35, false);
        const auto odd = listsOf (session, 1);
        EXPECT_EQ (odd.channel.selected, -1);
        EXPECT_EQ (odd.type.selected, 29);
        // No function has this address, so the number list falls back to position 0 instead of
        // showing no selection.
        EXPECT_EQ (odd.number.selected, 0);

        // The fader at (0x40, 3) is entry 12 of the fader table.
        model.setControlHuiByte (87, 1, 0x40, false);
        model.setControlHuiByte (87, 2, 3, false);
        const auto fader = listsOf (session, 87);
        EXPECT_EQ (fader.type.selected, 1);
        EXPECT_EQ (fader.channel.selected, 3);
        // Each fader zone takes nine entries, one per second byte: zone position 1 and byte 3 give
        // 1 * 9 + 3 = 12.
        EXPECT_EQ (fader.number.selected, 12);

        // A knob whose second byte lies outside 0-7 falls back to the first entry.
        model.setControlHuiByte (78, 2, 12, false);
        EXPECT_EQ (session.list (ValueListId::channel, 78).selected, 0);
        EXPECT_EQ (session.list (ValueListId::number, 78).selected, 0);
    }

    // A choice reaches the node, the working tables and the stream the device is sent.
    // The number each list says it shows is the one its items' texts begin with, under both
    // families, for a control of each class: the tool takes a user's number by it.
    TEST (ValueLists, ShownNumbersAreTheNumbersTheItemsBeginWith)
    {
        for (auto p : { Protocol::usrdefMcp, Protocol::usrdefHui })
        {
            // Pairs of control id and jog mode. Control 68 is a jog key, so it is read in jog mode
            // 1.
            for (auto [id, mode] : { std::pair<int, int> { 1, 0 }, { 79, 0 }, { 85, 0 }, { 68, 1 }, { 87, 0 } })
            {
                EditorUnder session (p, mode);

                for (auto listId : allValueLists)
                {
                    const auto list = session.list (listId, id);

                    for (int i = 0; i < list.items.size(); ++i)
                    {
                        // Drops the padding blank and keeps the leading digits: " 9) ..." gives
                        // "9". An MCP channel item is nothing but digits and is kept whole.
                        const auto shown = list.items[i].trimStart().initialSectionContainingOnly ("0123456789");
                        EXPECT_EQ (shown, juce::String (list.shownNumber (i))) << list.items[i] << " of control " << id;
                        // The way back: the shown number must lead to the same position, so no two
                        // items of a list may show the same one.
                        EXPECT_EQ (positionNamed (list, shown), std::optional<int> (i)) << list.items[i];
                    }

                    // The number asked for one place past the end must not match an item.
                    EXPECT_FALSE (positionNamed (list, juce::String (list.shownNumber (list.items.size()))).has_value());
                }
            }
        }
    }

    TEST (ValueLists, ItemsAreNamedByWhatTheyShowAfterTheirNumber)
    {
        EditorUnder mcp (Protocol::usrdefMcp);
        const auto type = mcp.list (ValueListId::type, 1);
        // Letter case is ignored: "note" finds "1) Note", and "PITCHBEND" below finds "3)
        // PitchBend".
        EXPECT_EQ (positionNamed (type, "note"), std::optional<int> (0));
        EXPECT_EQ (positionNamed (type, "PITCHBEND"), std::optional<int> (2));
        // A number is matched against what the item shows, not against its position. This list
        // starts at "1)", so "0" finds nothing.
        EXPECT_FALSE (positionNamed (type, "0").has_value());
        EXPECT_FALSE (positionNamed (type, "sysex").has_value());
        // The item showing 10 is at position 9.
        EXPECT_EQ (positionNamed (mcp.list (ValueListId::channel, 1), "10"), std::optional<int> (9));

        EditorUnder hui (Protocol::usrdefHui);
        const auto zones = hui.list (ValueListId::type, 1);
        // `valueItemName` gives the item's text without its number, and that name alone must lead
        // back to the same item.
        EXPECT_EQ (positionNamed (zones, valueItemName (zones.items[9])), std::optional<int> (9)) << zones.items[9];
        EXPECT_EQ (positionNamed (hui.list (ValueListId::number, 1), "Play"), std::optional<int> (86));
        EXPECT_FALSE (positionNamed (hui.list (ValueListId::number, 1), "Trim").has_value()) << "98 and 104 are both Trim";
    }

    // One choice in the number list has to set the function and both address bytes, in the map
    // node and in the working tables alike.
    TEST (ValueListChoices, UserHuiFunctionTwoWritesItsAddress)
    {
        EditorUnder session (Protocol::usrdefHui);
        ASSERT_TRUE (session.choose (ValueListId::number, 1, 2).wasOk());

        const auto node = getControl (session.model().getCurrentMap(), 1);
        EXPECT_EQ (intProperty (node, MappingIds::value1), 0x00);
        EXPECT_EQ (intProperty (node, MappingIds::value2), 0x42);
        EXPECT_EQ (intProperty (node, MappingIds::value), 2);
        // The extra parentheses are needed: the comma between the braces would otherwise split the
        // macro's argument in two.
        EXPECT_TRUE ((session.model().getTables().userHuiAddress[0] == HuiAddress { 0x00, 0x42 }));
        EXPECT_EQ (session.model().getTables().userHuiFunction[0], 2);

        const auto lists = listsOf (session, 1);
        EXPECT_EQ (lists.type.selected, 0);
        // The second byte 0x42 is 0x40 + 2, so the channel list moves to position 2 although only
        // the number list was used.
        EXPECT_EQ (lists.channel.selected, 2);
        EXPECT_EQ (lists.number.selected, 2);
    }

    TEST (ValueListChoices, UserHuiAddressBytesGiveTheFunctionTheyName)
    {
        EditorUnder session (Protocol::usrdefHui);

        // Control 1 sits at (9, 0x41); moving its first byte to 0 names function 1, (0, 0x40).
        ASSERT_TRUE (session.choose (ValueListId::channel, 1, 0).wasOk());
        // The first choice gave (9, 0x40); this one changes only the zone, to (0, 0x40). The
        // function is looked up from the pair, so it follows either byte.
        ASSERT_TRUE (session.choose (ValueListId::type, 1, 0).wasOk());
        EXPECT_EQ (session.list (ValueListId::number, 1).selected, 1);
        EXPECT_EQ (session.model().getTables().userHuiFunction[0], 1);

        // Fader position 1 of the type list is zone 0x40: the function of (0x40, 0) is 9.
        ASSERT_TRUE (session.choose (ValueListId::type, 87, 1).wasOk());
        // Zone position 1 and second byte 0 give entry 1 * 9 + 0 = 9 of the fader table.
        EXPECT_EQ (intProperty (getControl (session.model().getCurrentMap(), 87), MappingIds::value), 9);
        EXPECT_EQ (session.model().getTables().userHuiFunction[86], 9);
    }

    TEST (ValueListChoices, UserMcpChoicesWriteTheRecord)
    {
        EditorUnder session (Protocol::usrdefMcp);
        ASSERT_TRUE (session.choose (ValueListId::type, 5, 1).wasOk());
        ASSERT_TRUE (session.choose (ValueListId::channel, 5, 1).wasOk());
        ASSERT_TRUE (session.choose (ValueListId::number, 5, 7).wasOk());

        // Control 5 is row 4, as the table counts from 0.
        const auto record = session.model().getTables().userMcpTable[4];
        EXPECT_EQ (record[0], 11);
        // 0xB1 is the MIDI status byte for a control change on channel 2: 0xB0 plus the channel
        // counted from 0. The 11 above is 0xB, its upper four bits.
        EXPECT_EQ (record[1], 0xB1);
        EXPECT_EQ (record[2], 7);

        const auto node = getControl (session.model().getCurrentMap(), 5);
        EXPECT_EQ (node[MappingIds::type].toString(), "cc");
        // The node stores the channel as the user sees it, so position 1 is written as 2.
        EXPECT_EQ (intProperty (node, MappingIds::chan), 2);
        EXPECT_EQ (intProperty (node, MappingIds::value), 7);
    }

    // In jog mode 0 both jog buttons stand for control 85: a choice writes each field once, as
    // in any other jog mode, and both buttons follow the one node.
    TEST (ValueListChoices, JogWheelInJogModeZeroWritesEachFieldOnce)
    {
        EditorUnder session (Protocol::usrdefMcp);
        // One reading serves all the calls below, because `choiceSteps` only works out the steps
        // and leaves the writing to its caller.
        const auto reading = ControlReading::of (getControl (session.model().getCurrentMap(), 85));

        auto stepsOf = [&] (ValueListId list, int jogMode)
        {
            std::vector<std::pair<ChoiceStep::Action, ControlField>> steps;
            // A step that isn't a write is recorded with a fixed `number` field, so the comparison
            // doesn't depend on what its own field holds.
            for (const auto& s : choiceSteps (session.model(), list, 1, reading, jogMode))
                steps.emplace_back (s.action, s.action == ChoiceStep::Action::write ? s.field : ControlField::number);
            return steps;
        };

        using A = ChoiceStep::Action;
        using F = ControlField;
        using Steps = std::vector<std::pair<A, F>>;
        // After a new type or channel the number list has to be filled again. A number choice,
        // checked below, needs no such step.
        EXPECT_EQ (stepsOf (ValueListId::type, 0), (Steps { { A::write, F::type }, { A::refill, F::number } }));
        EXPECT_EQ (stepsOf (ValueListId::channel, 0), (Steps { { A::write, F::channel }, { A::refill, F::number } }));
        EXPECT_EQ (stepsOf (ValueListId::number, 0), (Steps { { A::write, F::number } }));
        // Jog mode 1 serves as the yardstick: a second write in mode 0 would make the two lists
        // differ.
        EXPECT_EQ (stepsOf (ValueListId::number, 1), stepsOf (ValueListId::number, 0));
    }

    TEST (ValueListChoices, FixedProtocolsRefuseAndChangeNothing)
    {
        for (auto p : { Protocol::mackie, Protocol::logic, Protocol::proTools })
        {
            EditorUnder session (p);
            // Taken after the protocol was chosen, so only the refused choice could make a
            // difference.
            const ModelSnapshot before (session.model());
            const auto result = session.choose (ValueListId::number, 1, 3);
            EXPECT_TRUE (result.failed());
            // The message must contain the key of the protocol that refused, so the user can tell
            // which map is fixed.
            EXPECT_TRUE (result.getErrorMessage().contains (toKey (p)));
            expectSameModel (before, session.model());
        }
    }

    TEST (ValueListChoices, PositionOutsideTheListWritesNothing)
    {
        EditorUnder session (Protocol::usrdefHui);
        const ModelSnapshot before (session.model());
        const auto reading = ControlReading::of (getControl (session.model().getCurrentMap(), 77));
        // A user HUI knob has eight numbers, at positions 0 to 7, so 8 is the first one past the
        // end.
        EXPECT_TRUE (choiceSteps (session.model(), ValueListId::number, 8, reading, 0).empty());
        // -1 is the value a list reports when nothing is selected, so passing it back as a choice
        // must do nothing.
        EXPECT_TRUE (choiceSteps (session.model(), ValueListId::type, -1, reading, 0).empty());
        // Working out steps must not touch the model, even for a position that is turned down.
        expectSameModel (before, session.model());
    }
}
