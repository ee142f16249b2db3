// `mapora press`: the simulated Zelvix plays a control after a send, and the tool reports what
// the device sent and which control the editor's touch to select picks.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "support/MaporaProcess.h"

namespace
{
    class PressCommand : public ::testing::Test
    {
    protected:
        juce::TemporaryFile folderName;
        // This is initialised from folderName, so it has to stay declared after it. JUCE's
        // TemporaryFile picks a free name and creates nothing, which is why SetUp makes the folder
        // itself.
        juce::File folder = folderName.getFile();

        void SetUp() override
        {
            // A failed assertion here skips the test body, but TearDown still runs.
            ASSERT_TRUE (folder.createDirectory());

            // A user map with the controls under test on channel 14, each sending its own number.
            FreshSession editor;
            editor.chooseProtocol (Protocol::usrdefMcp);
            auto& model = editor.model();

            // The nibble becomes the high half of the status byte and channel 14 the low half,
            // counted from zero as 0x0D: 0x09 gives 9D, 0x0B gives BD and 0x0E gives ED.
            for (auto [id, nibble] : { std::pair<int, int> { 27, 0x09 }, { 82, 0x0B }, { 70, 0x09 }, { 87, 0x0E } })
            {
                model.setControlType (id, nibble);
                model.setControlChannel (id, 14);
                // The id doubles as the number sent, so the expected bytes show which control
                // played: 27 arrives as 1B, 82 as 52 and 70 as 46. Control 87 sends pitch bend,
                // which carries no such number, so its line shows just the status ED and a value.
                model.setControlValue (id, id);
            }

            ASSERT_TRUE (model.saveMapping (folder.getChildFile ("touch.mapora")).wasOk());
        }

        // By now the folder holds the map and perhaps logs, and a plain delete does not remove a
        // folder with files in it.
        void TearDown() override { folder.deleteRecursively(); }
    };

    TEST_F (PressCommand, PrintsWhatTheDeviceSendsAndTheControlTheEditorSelects)
    {
        struct Row { const char* id; juce::StringArray expected; };
        const Row rows[] {
            { "27", { "device sends: 9D 1B 7F", "device sends: 8D 1B 00", "editor selects: control 27, layer 4" } },   // layers 1-5, as the editor titles them
            { "82", { "device sends: BD 52 01", "editor selects: control 82, upper knob bank" } },
            { "70", { "device sends: 9D 46 7F", "device sends: 8D 46 00", "editor selects: control 70, jog mode 3" } },
            { "87", { "device sends: ED 00 40", "editor selects: control 87" } },
        };

        for (const auto& r : rows)
        {
            const auto run = mapora ({ "press", r.id, "touch.mapora", "--simulate", "--wire-log", "wire.txt" }, folder);
            EXPECT_EQ (run.status, 0) << run.err;
            EXPECT_EQ (linesOf (run.out), r.expected) << r.id;
            // The four runs share one wire.txt and the count is 526 after each, so a log that was
            // appended to would fail at the second row.
            EXPECT_EQ (linesOf (folder.getChildFile ("wire.txt").loadFileAsString()).size(), 526) << "the send is logged";
        }
    }

    TEST_F (PressCommand, AFactoryMapAndTheHuiFamily)
    {
        const auto mackie = mapora ({ "press", "1", "--protocol", "mackie", "--simulate" }, folder);
        EXPECT_EQ (mackie.status, 0) << mackie.err;
        EXPECT_EQ (linesOf (mackie.out), juce::StringArray ({ "device sends: 90 32 7F", "device sends: 80 32 00",
                                                              "editor selects: control 1, layer 1" }));

        // The arguments are well formed but the request cannot be carried out, hence status 1 and
        // not the 2 of a usage error.
        const auto hui = mapora ({ "press", "1", "--protocol", "pro-tools", "--simulate" }, folder);
        EXPECT_EQ (hui.status, 1);
        EXPECT_EQ (hui.err, "The simulated device plays no controls of a HUI-family map");
        EXPECT_TRUE (hui.out.isEmpty());
    }

    TEST_F (PressCommand, UsageErrors)
    {
        // Ids run from 1 to 87, and the map comes either from a file or from --protocol, not from
        // both or neither.
        const juce::StringArray cases[] {
            { "press", "27", "touch.mapora" },                                     // no --simulate
            { "press", "0", "touch.mapora", "--simulate" },
            { "press", "88", "touch.mapora", "--simulate" },
            { "press", "x", "touch.mapora", "--simulate" },
            { "press", "27", "--simulate" },                                       // no map
            { "press", "27", "touch.mapora", "--protocol", "mackie", "--simulate" },
            { "press", "27", "touch.mapora", "--wire-log", "w.txt" },
        };

        for (const auto& arguments : cases)
        {
            const auto run = mapora (arguments, folder);
            EXPECT_EQ (run.status, 2) << arguments.joinIntoString (" ") << ": " << run.err;
            EXPECT_TRUE (run.out.isEmpty()) << arguments.joinIntoString (" ");
        }

        // A missing map file is a failure of the run, not of the arguments, so the status is 1.
        EXPECT_EQ (mapora ({ "press", "27", "missing.mapora", "--simulate" }, folder).status, 1);
    }
}
