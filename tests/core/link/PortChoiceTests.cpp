/*
 * Checks which row a port chooser selects once its list has been read again. The first test hands
 * indexAfterRefresh the new names, the old choice and a literal fallback; the second obtains that
 * fallback from refreshFallbackIndex, and its last line joins the two.
 */
#include <gtest/gtest.h>
#include "firmware/wizard/UpgradeSession.h"
#include "link/PortChoice.h"

namespace
{
    // The choice a port chooser keeps when its list is read again while it is open.
    TEST (PortChoice, KeepsTheChoiceWhileItsPortIsListedElseFallsBack)
    {
        // An exact name match wins over the fallback, which counts only when it is a valid index:
        // 2 with three names is taken, 5 with two names becomes 0. An empty list gives -1.
        struct Row { const char* what; juce::StringArray names; const char* choice; int fallback, expected; };
        const Row rows[] {
            { "a port plugged in before the choice", { "New MIDI", "Tarvik Zelvix MIDI" }, "Tarvik Zelvix MIDI", 0, 1 },
            { "the choice unplugged", { "Orvane A" }, "Tarvik Zelvix MIDI", 0, 0 },
            { "the choice unplugged, a fallback given", { "A", "B", "C" }, "gone", 2, 2 },
            { "a fallback past the list", { "A", "B" }, "gone", 5, 0 },
            { "no fallback found", { "A", "B" }, "gone", -1, 0 },
            { "the names compared exactly", { "tarvik zelvix midi", "Tarvik Zelvix MIDI" }, "Tarvik Zelvix MIDI", 0, 1 },
            { "a first device in an empty list", { "Tarvik Zelvix MIDI" }, "", 0, 0 },
            { "every port gone", {}, "Tarvik Zelvix MIDI", 0, -1 },
        };

        for (const auto& r : rows)
            EXPECT_EQ (portchoice::indexAfterRefresh (r.names, r.choice, r.fallback), r.expected) << r.what;
    }

    // The wizard's chooser falls back on its preselection rule: the one port holding the
    // preferred name, else the first.
    TEST (PortChoice, TheWizardChooserFallsBackOnItsPreselection)
    {
        const juce::StringArray one { "Tarvik Zelvix MIDI", "Tarvik firmware upgrade" };
        const juce::StringArray two { "Tarvik firmware upgrade", "Tarvik firmware upgrade 2" };

        EXPECT_EQ (tarvik::portnames::refreshFallbackIndex (one, "Tarvik firmware upgrade"), 1);
        // Both names contain the preferred text, so there is no single match and the first row is
        // taken.
        EXPECT_EQ (tarvik::portnames::refreshFallbackIndex (two, "Tarvik firmware upgrade"), 0);
        EXPECT_EQ (tarvik::portnames::refreshFallbackIndex (one, {}), 0);
        // Only row 1 contains "firmware", so the fallback is 1, and the unlisted "gone" ends
        // there.
        EXPECT_EQ (portchoice::indexAfterRefresh (one, "gone", tarvik::portnames::refreshFallbackIndex (one, "firmware")), 1);
    }
}
