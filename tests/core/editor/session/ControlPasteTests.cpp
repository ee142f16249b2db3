// Copy and Paste of one control: between every pair of control classes of each family, the
// refusals and what a paste sends.

#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "surface/MappingText.h"
#include "model/FactoryData.h"
#include "support/ModelSnapshot.h"

namespace
{
    // One control of each class the lists tell apart, with a choice that gives it an assignment
    // of its own (list, position), made in the jog mode that shows it.
    struct Sample
    {
        const char* name;
        int id;
        ValueListId list;
        int position;
    };

    const Sample mcpSamples[] {
        { "channel button", 11, ValueListId::number, 42 },
        { "knob", 78, ValueListId::number, 17 },
        { "knob push", 64, ValueListId::number, 90 },
        { "jog wheel", 85, ValueListId::number, 33 },
        { "jog key", 69, ValueListId::number, 70 },
        { "fader", 87, ValueListId::number, 5 },
        { "fader touch", 86, ValueListId::number, 104 },
    };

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
        session.chooseProtocol (p);
        session.setJogMode (jogModeShowing (s.id));

        if (p == Protocol::usrdefMcp)
        {
            ASSERT_TRUE (session.choose (ValueListId::type, s.id, 1).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::channel, s.id, 9).wasOk());
        }

        ASSERT_TRUE (session.choose (s.list, s.id, s.position).wasOk());
    }

    ValueList listOf (const EditorSession& session, ValueListId list, int id)
    {
        return valueList (session.model(), list, ControlReading::of (getControl (session.model().getCurrentMap(), id)),
                          jogModeShowing (id));
    }

    // What the item a list shows says, read as a user reads it: the text after its position
    // ("0x40", "CC", "10", "Pan.6"), but only the number of an MCP data number, whose name
    // follows the control's own message type.
    juce::String itemText (const EditorSession& session, ValueListId list, int position, const ValueList& shown)
    {
        if (position < 0)
            return "(none)";

        if (list == ValueListId::number && ! isHuiFamily (session.model().getProtocol()))
            return juce::String (position);

        return shown.items[position].fromFirstOccurrenceOf (") ", false, false).trim();
    }

    juce::String shownItem (const EditorSession& session, ValueListId list, int id)
    {
        const auto shown = listOf (session, list, id);
        return itemText (session, list, shown.selected, shown);
    }

    // Whether the control's list has an item that says the same. A HUI second byte is named
    // by the function it reaches in the zone, so the target's is read in the copy's zone.
    bool listOffers (const EditorSession& session, ValueListId list, int id, const juce::String& text, int sourceId)
    {
        auto reading = ControlReading::of (getControl (session.model().getCurrentMap(), id));
        if (list == ValueListId::channel)
            reading.value1 = ControlReading::of (getControl (session.model().getCurrentMap(), sourceId)).value1;
        const auto offered = valueList (session.model(), list, reading, jogModeShowing (id));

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
                if (source.id == target.id)
                    continue;

                const auto pair = toKey (p) + ": " + source.name + " to " + target.name;
                FreshSession session;
                prepare (session, p, source);
                ASSERT_TRUE (session.copyControl (source.id).result.wasOk()) << pair;

                juce::StringArray expected;
                bool offered = true;

                for (auto list : allValueLists)
                {
                    expected.add (shownItem (session, list, source.id));
                    offered = offered && listOffers (session, list, target.id, expected[(int) list], source.id);
                }

                // The jog wheel's one function and its bytes have a name of their own ("Tape
                // Trspt"); the functions of the address table name its address otherwise. Its
                // address bytes decide: a target whose lists offer them as a button's do.
                const auto wheelToTable = p == Protocol::usrdefHui && source.id == ControlIds::jogWheel;

                if (wheelToTable)
                {
                    const auto kind = kindOfControl (target.id);
                    const auto wheel = ControlReading::of (getControl (session.model().getCurrentMap(), source.id));
                    offered = (kind == ControlKind::button || (kind == ControlKind::jogWheel && jogModeShowing (target.id) != 0))
                           && FactoryData::isListedButtonAddress ({ wheel.value1, wheel.value2 });
                    expected.set (0, {});
                    expected.set (1, {});
                    expected.set (2, {});
                }

                session.setJogMode (jogModeShowing (target.id));
                const ModelSnapshot before (session.model());
                const auto report = session.paste (target.id);

                EXPECT_EQ (report.result.wasOk(), offered) << pair << ": " << report.text;

                if (offered)
                {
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
            session.chooseProtocol (c.pastedUnder);

            const ModelSnapshot before (session.model());
            const auto report = session.paste (c.target);
            EXPECT_TRUE (report.result.failed()) << c.name;
            EXPECT_TRUE (report.text.startsWith (c.text)) << c.name << ": " << report.text;
            expectSameModel (before, session.model());
        }

        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        EXPECT_EQ (session.paste (3).text, "Paste: nothing is copied yet");
        session.chooseProtocol (Protocol::logic);
        EXPECT_EQ (session.copyControl (3).text, "Copy: the Logic Pro map is read-only");
    }

    TEST (ControlPaste, AUserHuiPairThatNoFunctionNamesIsPastedAsItsBytes)
    {
        // The last zone and port the lists offer that no entry of the address table holds.
        int zone = 0, port = 0;
        for (int z = 0; z < FactoryData::huiZoneCount; ++z)
            for (int q = 0; q < FactoryData::huiPortCount; ++q)
                if (FactoryData::indexOfAddress (FactoryData::huiAddressTable(), { (uint8_t) z, (uint8_t) (0x40 + q) }) < 0)
                    zone = z, port = q;

        FreshSession session;
        session.chooseProtocol (Protocol::usrdefHui);
        ASSERT_TRUE (session.choose (ValueListId::type, 11, zone).wasOk());
        ASSERT_TRUE (session.choose (ValueListId::channel, 11, port).wasOk());
        ASSERT_TRUE (session.copyControl (11).result.wasOk());
        ASSERT_TRUE (session.paste (20).result.wasOk());

        EXPECT_EQ (session.model().readControlHuiByte (Protocol::usrdefHui, 20, 1), zone);
        EXPECT_EQ (session.model().readControlHuiByte (Protocol::usrdefHui, 20, 2), 0x40 + port);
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
        for (size_t byte : { 0, 1, 2 })
            EXPECT_EQ (table[29][byte], table[10][byte]) << "byte " << byte;
    }
}
