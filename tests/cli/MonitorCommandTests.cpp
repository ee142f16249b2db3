// `mapora monitor` as a user runs it: controls played on the simulated Zelvix come back as the
// Device Monitor's lines, named in the map's terms; usage errors and a missing port.
#include <gtest/gtest.h>
#include "support/MaporaProcess.h"

namespace
{
    // Runs the command line tool as a separate process and checks its exit status and what it
    // prints. Each test makes a temporary folder, passes it to mapora() with the arguments, and
    // walks a table of cases. The first test compares whole output lines once their times are cut
    // off. The second looks for a fragment of the error text and tells a wrong command line
    // (status 2) from one that fails when it runs (status 1).
    const juce::String port ("Tarvik Zelvix MIDI");
    // Written as UTF-8 bytes because a plain char literal given to juce::String should hold ASCII
    // only.
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    const juce::String arrow (juce::CharPointer_UTF8 ("  \xe2\x86\x92  "));

    // A line without its time: bytes, meaning and control.
    juce::String withoutTime (const juce::String& line)
    {
        // A line without the marker comes back empty, so a changed time format fails the
        // comparison.
        return line.fromFirstOccurrenceOf (" ms  ", false, false);
    }

    TEST (MonitorCommand, ControlsPlayedOnTheSimulatedDeviceComeBackNamed)
    {
        juce::TemporaryFile folderName;
        const auto folder = folderName.getFile();
        ASSERT_TRUE (folder.createDirectory());

        struct Case { const char* protocol; const char* ids; juce::StringArray lines; };
        // The bytes and the text must agree: 90 32 7F is note 0x32 = 50 at velocity 0x7F = 127,
        // and E0 00 40 is 0x40 * 128 + 0 = 8192. The note controls give two lines, press and
        // release, with "(selected)" on the first only.
        const Case cases[] {
            { "mackie", "1", { "90 32 7F  Note on D(3) (50) velocity 127, channel 1" + arrow + "Channel 1, layer 1" + dot + "D(3) (selected)",
                               "80 32 00  Note off D(3) (50) velocity 0, channel 1" + arrow + "Channel 1, layer 1" + dot + "D(3)" } },
            { "mackie", "78", { "B0 11 01  CC 17 = 1, channel 1" + arrow + "Knob 2, lower bank" + dot + "CC17 (selected)" } },
            { "mackie", "87", { "E0 00 40  Pitch bend 8192, channel 1" + arrow + "Fader" + dot + "PB.1 (selected)" } },
            { "usrdef-mcp", "69", { "90 61 7F  Note on C#(7) (97) velocity 127, channel 1" + arrow + "Jog key right" + dot + "C#(7) (selected)",
                                    "80 61 00  Note off C#(7) (97) velocity 0, channel 1" + arrow + "Jog key right" + dot + "C#(7)" } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.protocol) + " " + c.ids);
            const auto run = mapora ({ "monitor", "--port", port, "--protocol", c.protocol, "--simulate", "--press", c.ids }, folder);
            ASSERT_EQ (run.status, 0) << run.err;

            juce::StringArray got;
            for (const auto& line : linesOf (run.out))
                got.add (withoutTime (line));

            // Comparing the whole list also catches a missing, extra or reordered line.
            EXPECT_EQ (got, c.lines);
        }

        // --count stops after that many lines.
        const auto counted = mapora ({ "monitor", "--port", port, "--protocol", "mackie", "--simulate", "--press", "1-3", "--count", "2" }, folder);
        // Control 1 alone gives two lines in the table above, so the limit is met with 2 and 3
        // still in the range.
        EXPECT_EQ (counted.status, 0) << counted.err;
        EXPECT_EQ (linesOf (counted.out).size(), 2);
    }

    TEST (MonitorCommand, UsageErrorsAndAMissingPort)
    {
        juce::TemporaryFile folderName;
        const auto folder = folderName.getFile();
        ASSERT_TRUE (folder.createDirectory());

        struct Case { juce::StringArray arguments; int status; const char* says; };
        // One bad id spoils the list: "0,1" is refused although 1 is valid. The run with the
        // absent port gets --seconds 1 so that it ends.
        const Case cases[] {
            { { "monitor", "--protocol", "mackie" }, 2, "usage: mapora monitor" },
            { { "monitor", "--port", port }, 2, "usage: mapora monitor" },
            { { "monitor", "--port", port, "--protocol", "mackie", "--press", "1" }, 2, "--press plays controls of the simulated device" },
            { { "monitor", "--port", port, "--protocol", "mackie", "--simulate", "--press", "0,1" }, 2, "--press takes control ids from 1 to 87" },
            { { "monitor", "--port", port, "--protocol", "mackie", "--count", "0" }, 2, "--count takes a whole number from 1" },
            { { "monitor", "--port", port, "--protocol", "mackie", "--seconds", "x" }, 2, "--seconds takes a whole number from 0" },
            { { "monitor", "--port", "Nothing Here", "--protocol", "mackie", "--simulate", "--seconds", "1" }, 1,
              "Port gone: Nothing Here. Lines resume when it is back." },
            { { "monitor", "--port", port, "--protocol", "usrdef-hui", "--simulate", "--press", "1" }, 1,
              "The simulated device plays no controls of a HUI-family map" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.arguments.joinIntoString (" "));
            const auto run = mapora (c.arguments, folder);
            EXPECT_EQ (run.status, c.status);
            EXPECT_TRUE (run.err.contains (c.says)) << run.err;
        }
    }
}
