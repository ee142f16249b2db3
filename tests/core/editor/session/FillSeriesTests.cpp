// Fill series: the numbers it gives, the groups it runs through, the maps that take one.

#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/ModelSnapshot.h"

namespace
{
    TEST (FillSeries, NumbersCountUpToAtMost127)
    {
        struct Case { const char* name; int from, count, start, step; const char* report; };
        // The last number is start + step * (count - 1): 106 + 3 * 7 = 127 is accepted, while 121
        // + 7 = 128 and 100 + 6 * 5 = 130 are refused. The literals are split after the dash's
        // bytes because a hex escape would swallow a following digit.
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
            // Only the first control gets the type and the channel; the fill has to carry them to
            // the others. List positions count from 0, so 9 is channel 10.
            ASSERT_TRUE (session.choose (ValueListId::type, c.from, 1).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::channel, c.from, 9).wasOk());

            auto controls = seriesFrom (c.from);
            // Checked before the cut to count, since resize would pad a run that is too short with
            // id 0, which is no control.
            ASSERT_GE ((int) controls.size(), c.count) << c.name;
            controls.resize ((size_t) c.count);

            const ModelSnapshot before (session.model());
            const auto report = session.fillSeries (controls, c.start, c.step);
            EXPECT_EQ (report.text, juce::String (juce::CharPointer_UTF8 (c.report))) << c.name;

            if (report.result.failed())
            {
                // A refused series writes nothing at all, not even the numbers that would fit,
                // such as 121 to 127.
                expectSameModel (before, session.model());
                continue;
            }

            const auto& table = session.model().getTables().userMcpTable;
            for (size_t i = 0; i < controls.size(); ++i)
            {
                // Control ids start at 1 and table rows at 0.
                const auto& record = table[(size_t) (controls[i] - 1)];
                EXPECT_EQ (record[0], 11) << c.name;
                // 0xB9 is the MIDI status byte of a control change, 0xB0, plus 9 for channel 10.
                EXPECT_EQ (record[1], 0xB9) << c.name;
                EXPECT_EQ (record[2], c.start + c.step * (int) i) << c.name;
            }
        }
    }

    TEST (FillSeries, GroupsRunToTheirEndInIdOrder)
    {
        struct Case { int from; std::vector<int> ids; };
        // A run starts at the given control, not at the start of its group: 14 gives 14 to 16, and
        // 80, the last of its group, only itself. The run from 46 skips 47, which starts no series
        // either; such controls give an empty list.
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
        // The same two ids are refused for different reasons: the user HUI map takes no number
        // series, and the Pro Tools map cannot be edited.
        for (auto [p, text] : { std::pair<Protocol, const char*> { Protocol::usrdefHui, "Fill series: only the User Define (MCP) map takes number series" },
                                { Protocol::proTools, "Fill series: the Pro Tools map is read-only" } })
        {
            FreshSession session;
            session.chooseProtocol (p);
            const ModelSnapshot before (session.model());
            EXPECT_EQ (session.fillSeries ({ 1, 2 }, 10, 1).text, text);
            expectSameModel (before, session.model());
        }
    }
}
