/*
 * Checks, byte by byte, the stream that buildMappingStream makes from a map and its tables,
 * without any port or device. Most tests hold a model in Sent, change map properties or table rows
 * directly, and rebuild the stream to see which of the two sources reached a control's six-byte
 * record. Others look at the raw steps, call the encoders with out-of-range arguments, or read the
 * text form from describe.
 */
#include <gtest/gtest.h>
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "model/OrvPlus.h"

namespace
{
    using namespace mappingstream;
    using Bytes = std::vector<int>;
    using Record = std::array<uint8_t, 6>;

    // Widens the bytes to int so that they compare directly with the plain number lists in the
    // tests.
    Bytes valuesOf (const juce::MidiMessage& m)
    {
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    // Works for single-message steps as well as blocks; a header or closing message comes back as
    // a list with one entry.
    std::vector<Bytes> blockAt (const Stream& s, size_t step)
    {
        std::vector<Bytes> result;
        for (const auto& m : s.steps.at (step).messages)
            result.push_back (valuesOf (m));
        return result;
    }

    // A model with a protocol selected, and the stream of its current map.
    struct Sent
    {
        explicit Sent (Protocol p) { model.selectProtocol (p); }

        juce::ValueTree control (int id)   { return getControl (model.getCurrentMap(), id); }
        // Writes straight into the tree, without the model's setters, so the protocol tables keep
        // their old rows. The tests rely on this to make map and table disagree.
        void set (int id, const juce::Identifier& name, const juce::var& v)   { control (id).setProperty (name, v, nullptr); }
        // Built anew on each call, so an edit to the map or a table shows in the next record that
        // is read.
        Stream stream() const              { return buildMappingStream (model.getCurrentMap(), model.getTables(), productIdentifier); }
        Record record (int id) const       { return stream().controlRecords().at ((size_t) id - 1); }

        OrvPlus model;
    };

    TEST (MappingStream, WorkedExampleOfTheFirstMackieButton)
    {
        Sent s (Protocol::mackie);
        s.set (1, MappingIds::value, 50);
        const auto r = s.model.getTables().mackieTable[0];
        // Pins the table row first, so a failure below points to the encoding and not to different
        // table content.
        ASSERT_EQ (r.bytes, (Record { 9, 0x90, 50, 127, 0, 0 }));

        const auto stream = s.stream();
        // Each byte travels as one message holding its high and then its low hex digit, two bytes
        // to a block and three blocks to a control. Here 9 becomes 00 09 and 0x90 becomes 09 00;
        // in the next block 50, which is 0x32, becomes 03 02 and 127 becomes 07 0F.
        EXPECT_EQ (blockAt (stream, 2), (std::vector<Bytes> { { 0x9F, 0x00, 0x09 }, { 0x9F, 0x09, 0x00 } }));
        EXPECT_EQ (blockAt (stream, 3), (std::vector<Bytes> { { 0x9F, 0x03, 0x02 }, { 0x9F, 0x07, 0x0F } }));
        EXPECT_EQ (blockAt (stream, 4), (std::vector<Bytes> { { 0x9F, 0x00, 0x00 }, { 0x9F, 0x00, 0x00 } }));
    }

    TEST (MappingStream, ShapeOrderAndPauses)
    {
        for (int p = 0; p < protocolCount; ++p)
        {
            Sent s (static_cast<Protocol> (p));
            const auto stream = s.stream();
            // Two opening steps, 87 controls of three blocks each and two closing steps: 2 + 261 +
            // 2 = 265.
            ASSERT_EQ (stream.steps.size(), 265u);
            EXPECT_EQ (stream.blockCount(), 261);
            EXPECT_EQ (stream.messageCount(), 2 + 87 * 6 + 2);
            // The header's 2 ms, 1 ms for each of the 261 blocks and 1 ms after the last message.
            EXPECT_EQ (stream.totalPauseMs(), 264);

            const auto& steps = stream.steps;
            EXPECT_EQ (blockAt (stream, 0), (std::vector<Bytes> { { 0x8F, 0x7F, 0x7F } }));
            EXPECT_FALSE (steps[0].isBlock);
            EXPECT_EQ (steps[0].pauseMs, 0);
            EXPECT_FALSE (steps[1].isBlock);
            EXPECT_EQ (steps[1].pauseMs, 2);

            // Steps 2 to 262 are the control blocks; control id starts at step 2 + 3 * (id - 1).
            for (size_t i = 2; i < 263; ++i)
            {
                ASSERT_TRUE (steps[i].isBlock) << i;
                ASSERT_EQ (steps[i].messages.size(), 2u) << i;
                ASSERT_EQ (steps[i].pauseMs, 1) << i;
                for (const auto& m : steps[i].messages)
                    ASSERT_TRUE (m.getRawData()[0] == 0x9F && m.getRawData()[1] < 16 && m.getRawData()[2] < 16);
            }

            EXPECT_EQ (blockAt (stream, 263), (std::vector<Bytes> { { 0x8F, 0x7F, 0x7F } }));
            EXPECT_EQ (steps[263].pauseMs, 0);
            EXPECT_EQ (blockAt (stream, 264), (std::vector<Bytes> { { 0x9E, 0x7F, 0x7F } }));
            EXPECT_EQ (steps[264].pauseMs, 1);
        }
    }

    TEST (MappingStream, HeadersOfTheFiveProtocols)
    {
        // The sixth byte is the family and the seventh the index counted from one. Both
        // user-defined protocols have index 4, so only the family byte tells them apart.
        const std::pair<Protocol, Bytes> rows[] {
            { Protocol::mackie,    { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x01, 0x7F, 0xF7 } },
            { Protocol::logic,     { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x02, 0x7F, 0xF7 } },
            { Protocol::proTools,  { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x01, 0x03, 0x7F, 0xF7 } },
            { Protocol::usrdefMcp, { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x04, 0x7F, 0xF7 } },
            { Protocol::usrdefHui, { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x01, 0x04, 0x7F, 0xF7 } },
        };

        for (const auto& [p, header] : rows)
        {
            // Stores the opposite flag, 0 for 1 and 1 for 0, so a header built from the stored
            // property would fail in each row.
            Sent s (p);
            // The header follows the map's own protocol, not the family flag stored in it.
            s.model.getCurrentMap().setProperty (MappingIds::protocol, 1 - familyFlag (p), nullptr);
            EXPECT_EQ (blockAt (s.stream(), 1), std::vector<Bytes> { header }) << toKey (p);
        }
    }

    TEST (MappingStream, McpRecordsComeFromTheTableWithTheGroupsSecondByte)
    {
        Sent s (Protocol::logic);
        auto& table = s.model.getTables().logicTable;

        // Button: properties other than a non-zero value are not sent; neither is R[3].
        table[4] = McpRecord { { 11, 0xB4, 33, 99, 7, 7 } };
        // The value 90 only has to be non-zero: the record still carries the table's 33. The
        // table's 99 is replaced by 127 and its two last bytes by 0.
        s.set (5, MappingIds::value, 90);
        s.set (5, MappingIds::type, "pitch");
        s.set (5, MappingIds::chan, 9);
        EXPECT_EQ (s.record (5), (Record { 11, 0xB4, 33, 127, 0, 0 }));

        // Button with value 0: a plain note 0, whatever the table holds.
        s.set (5, MappingIds::value, 0);
        EXPECT_EQ (s.record (5), (Record { 9, 0x90, 0, 127, 0, 0 }));
        // A zero held as text must count as zero too.
        s.set (5, MappingIds::value, "0");
        EXPECT_EQ (s.record (5), (Record { 9, 0x90, 0, 127, 0, 0 }));

        struct Row { int id; int secondByte; };
        for (const auto& [id, secondByte] : { Row { 68, 127 }, Row { 71, 127 }, Row { 76, 64 }, Row { 84, 64 }, Row { 85, 64 }, Row { 87, 0 } })
        {
            // The id is used as the third byte, so the record also shows that it came from the
            // control's own row.
            table[(size_t) id - 1] = McpRecord { { 14, 0xE3, (uint8_t) id, 55, 1, 2 } };
            // For a button this would force note 0; these controls must keep their table row.
            s.set (id, MappingIds::value, 0);   // read by buttons only
            EXPECT_EQ (s.record (id), (Record { 14, 0xE3, (uint8_t) id, (uint8_t) secondByte, 0, 0 })) << id;
        }
    }

    TEST (MappingStream, HuiRecordsOfEveryGroup)
    {
        Sent s (Protocol::usrdefHui);
        auto& tables = s.model.getTables();

        // 300 is 0x12C, so 0x2C arrives in the fourth byte.
        s.set (3, MappingIds::value1, 300);   // only the low eight bits travel
        s.set (3, MappingIds::value2, 0x15);
        EXPECT_EQ (s.record (3), (Record { 0x0B, 0xB0, 0x0F, 0x2C, 0x2F, 0x15 }));

        // Rows are counted from zero, so row 68 belongs to control 69.
        tables.userHuiAddress[68] = { 0x0F, 0x05 };
        s.set (69, MappingIds::value1, 1);    // jog keys read the table, not the map
        EXPECT_EQ (s.record (69), (Record { 0x0B, 0xB0, 0x0F, 0x0F, 0x2F, 0x05 }));

        // 21 is 0x15; its low digit 5 is added to 0x40 and gives the third byte 0x45.
        s.set (80, MappingIds::value2, 21);
        EXPECT_EQ (s.record (80), (Record { 0x0B, 0xB0, 0x45, 0x40, 0, 0 }));

        tables.userHuiJogAddress[0] = { 0x0D, 0x11 };
        // The two entries differ in their second byte, so the 0x22 in the record shows that the
        // second entry was used.
        tables.userHuiJogAddress[1] = { 0x0D, 0x22 };
        EXPECT_EQ (s.record (85), (Record { 0x0B, 0xB0, 0x0F, 0x0D, 0x2F, 0x22 }));

        struct FaderRow { juce::var value; Record expected; };
        // Values 9 to 17 select the form with 0x40, and 8 and 18 test just outside both ends. The
        // digit 3 comes from value2, 0x13: it gives 0x43 inside the range, and 0x03 with 0x23
        // outside it. The text "12" must act like the number.
        const FaderRow faderRows[] {
            { 12, { 0x0B, 0xB0, 0x43, 0x40, 0, 0 } },
            { 9,  { 0x0B, 0xB0, 0x43, 0x40, 0, 0 } },
            { 17, { 0x0B, 0xB0, 0x43, 0x40, 0, 0 } },
            { 8,  { 0x0B, 0xB0, 0x03, 0, 0x23, 0 } },
            { 18, { 0x0B, 0xB0, 0x03, 0, 0x23, 0 } },
            { -1, { 0x0B, 0xB0, 0x03, 0, 0x23, 0 } },
            { "12", { 0x0B, 0xB0, 0x43, 0x40, 0, 0 } },
        };
        s.set (87, MappingIds::value2, 0x13);
        for (const auto& row : faderRows)
        {
            s.set (87, MappingIds::value, row.value);
            EXPECT_EQ (s.record (87), row.expected) << row.value.toString();
        }
    }

    TEST (MappingStream, MissingControlsAreSentFromDefaults)
    {
        for (auto p : { Protocol::mackie, Protocol::proTools })
        {
            Sent s (p);
            auto controls = s.model.getCurrentMap().getChildWithName (MappingIds::controls);
            // Runs backwards so that a removal does not shift the children still to be visited.
            for (int i = controls.getNumChildren(); --i >= 0;)
                if (i % 2 == 0)
                    controls.removeChild (i, nullptr);
            if (p == Protocol::proTools)
                s.model.getCurrentMap().removeChild (controls, nullptr);   // none left at all

            // A missing control must not shorten the stream, because records are found by their
            // position.
            const auto records = s.stream().controlRecords();
            ASSERT_EQ (records.size(), 87u);
            const auto& t = s.model.getTables().mackieTable;

            if (p == Protocol::mackie)
            {
                // A missing button reads as value 0 and so becomes note 0, while the other groups
                // still take their table rows.
                EXPECT_EQ (records[0], (Record { 9, 0x90, 0, 127, 0, 0 }));
                EXPECT_EQ (records[67], (Record { t[67][0], t[67][1], t[67][2], 127, 0, 0 }));
                EXPECT_EQ (records[78], (Record { t[78][0], t[78][1], t[78][2], 64, 0, 0 }));
                EXPECT_EQ (records[86], (Record { t[86][0], t[86][1], t[86][2], 0, 0, 0 }));
            }
            else
            {
                EXPECT_EQ (records[0], (Record { 0x0B, 0xB0, 0x0F, 0, 0x2F, 0 }));
                EXPECT_EQ (records[78], (Record { 0x0B, 0xB0, 0x40, 0x40, 0, 0 }));
                // The missing value counts as 0, which lies outside 9 to 17, so the fader takes
                // the form without 0x40.
                EXPECT_EQ (records[86], (Record { 0x0B, 0xB0, 0, 0, 0x20, 0 }));
            }
        }
    }

    TEST (MappingStream, EncodersGuardIdsAndProtocolIndexes)
    {
        OrvPlus model;
        Stream stream;
        StreamWriter out (model.getCurrentMap(), model.getTables(), stream);

        // Ids on both sides of the range 1 to 87, including 88 just past the end, are combined
        // with indexes below and above the table range.
        for (int id : { 0, -5, 88, 100000 })
            for (int protocol : { -1, 3, 4, 9 })
            {
                encodeButton (0, id, protocol, out);
                encodeJogKey (0, id, protocol, out);
                encodeKnob (0, id, protocol, out);
                encodeJogWheel (0, id, protocol, out);
                encodeFader (0, id, protocol, out);
            }

        // Four ids, four indexes, five encoders and three blocks per call: even a bad argument
        // yields a full record, so later controls keep their place.
        EXPECT_EQ (stream.blockCount(), 4 * 4 * 5 * 3);

        // An unknown index is sent as mackie.
        Stream unknown;
        // A separate stream makes the record under test the first one.
        StreamWriter u (model.getCurrentMap(), model.getTables(), unknown);
        encodeJogKey (0, 68, 9, u);
        const auto& r = model.getTables().mackieTable[67];
        EXPECT_EQ (unknown.controlRecords().at (0), (Record { r[0], r[1], r[2], 127, 0, 0 }));
    }

    TEST (MappingStream, DescribeListsEveryStep)
    {
        OrvPlus model;
        const auto text = describe (buildMappingStream (model.getCurrentMap(), model.getTables(), productIdentifier));
        juce::StringArray lines;
        // Trimming keeps a closing line break from affecting the line count.
        lines.addLines (text.trimEnd());
        ASSERT_EQ (lines.size(), 265);
        // A step without a pause has no "ms" part, and only blocks are put in brackets.
        EXPECT_EQ (lines[0], "8F 7F 7F");
        EXPECT_EQ (lines[1], "F0 1D 03 01 33 00 01 7F F7 2 ms");
        EXPECT_EQ (lines[2], "[9F 00 09, 9F 09 00] 1 ms");
        EXPECT_EQ (lines[264], "9E 7F 7F 1 ms");
    }
}
