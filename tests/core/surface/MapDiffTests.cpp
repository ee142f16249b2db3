// Comparing two maps by what they program the device with.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "surface/MapDiff.h"

namespace
{
    TEST (MapDiff, MessageTextOfEachKindOfRecord)
    {
        struct Row { std::array<uint8_t, 6> record; const char* text; };
        const Row rows[] {
            { { 0x09, 0x90, 0x5E, 0x7F, 0, 0 }, "90 5E 7F" },               // an MCP note
            { { 0x0E, 0xE3, 0x00, 0x00, 0, 0 }, "E3 00 00" },               // pitch bend, channel 4
            { { 0x0B, 0xB0, 0x0F, 0x02, 0x2F, 0x41 }, "B0 0F 02, B0 2F 41" }, // a HUI zone and port
            { { 0x0B, 0xB0, 0x00, 0x00, 0x20, 0x00 }, "B0 00 00, B0 20 00" }, // the HUI fader's pair
            { { 0x0B, 0x90, 0x10, 0x40, 0, 0 }, "[0B 90 10 40 00 00]" },   // type and status disagree
        };

        for (const auto& r : rows)
            EXPECT_EQ (mapdiff::messageText (r.record), r.text);
    }

    TEST (MapDiff, OnlyWhatReachesTheDeviceCounts)
    {
        FreshSession a, b;
        a.chooseProtocol (Protocol::usrdefMcp);
        b.chooseProtocol (Protocol::usrdefMcp);

        // The DAW reference changes the editor's texts, not the stream.
        b.model().setDawReference (DawMode::reaper);
        EXPECT_TRUE (mapdiff::compare (a.model(), b.model()).sameStream());
        EXPECT_TRUE (mapdiff::describe (mapdiff::compare (a.model(), b.model())).isEmpty());

        // A channel chosen for the fader: one control, named by its id, with both texts.
        ASSERT_TRUE (b.choose (ValueListId::channel, ControlIds::fader, 4).wasOk());
        const auto differences = mapdiff::compare (a.model(), b.model());
        EXPECT_FALSE (differences.sameStream());
        EXPECT_FALSE (differences.protocolsDiffer);
        ASSERT_EQ (differences.controls.size(), 1u);
        EXPECT_EQ (differences.controls[0].controlId, ControlIds::fader);
        EXPECT_EQ (differences.controls[0].textA, "PB.1");
        EXPECT_EQ (differences.controls[0].textB, "PB.5");
        EXPECT_EQ (mapdiff::describe (differences),
                   juce::StringArray { "Fader (87): \"PB.1\" E0 00 00 | \"PB.5\" E4 00 00" });
    }

    TEST (MapDiff, ProtocolsThatDifferAreSaidFirst)
    {
        FreshSession mcp, hui;
        mcp.chooseProtocol (Protocol::usrdefMcp);
        hui.chooseProtocol (Protocol::usrdefHui);

        const auto differences = mapdiff::compare (mcp.model(), hui.model());
        EXPECT_TRUE (differences.protocolsDiffer);
        EXPECT_FALSE (differences.sameStream());
        const auto lines = mapdiff::describe (differences);
        EXPECT_EQ (lines[0], "Protocols differ: usrdef-mcp (" + displayName (Protocol::usrdefMcp) + ") | usrdef-hui ("
                                 + displayName (Protocol::usrdefHui) + ")");
        EXPECT_EQ (lines.size(), 1 + (int) differences.controls.size());
    }
}
