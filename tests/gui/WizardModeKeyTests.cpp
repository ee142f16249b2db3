// The wizard's hidden keys against the simulated Zelvix: offline until the next Connect,
// automatic and repeat mode running twenty upgrades unasked, Escape ending the repetition, F1.
#include "support/WizardHarness.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    // Runs the steps against the simulated device, started by click (0) on Connect. In automatic
    // mode the whole run is over when that click returns, so a test can watch or interrupt it only
    // from dialogs.whileChooserOpen.
    class WizardModeKeys : public WizardTest {};

    TEST_F (WizardModeKeys, TheOfflineKeyLastsUntilTheNextConnect)
    {
        // A loopback address keeps the online wizard away from a real server.
        wizards.serverBase = "https://127.0.0.1:1/";
        plugZelvix();
        makeWizard (true);
        wizard->keyPressed (juce::KeyPress ('o'));
        EXPECT_FALSE (wizard->isOnline());
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade [M]");

        // The texts were fixed when the wizard was built.
        EXPECT_EQ (wizard->getStepButton (3).getButtonText(), "Select Version");

        click (0);
        EXPECT_TRUE (wizard->isOnline());

        // The key toggles, in either letter case; Connect, by contrast, can only bring the wizard
        // back online.
        wizard->keyPressed (juce::KeyPress ('O'));
        EXPECT_FALSE (wizard->isOnline());
        wizard->keyPressed (juce::KeyPress ('O'));
        EXPECT_TRUE (wizard->isOnline());
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade");
    }

    TEST_F (WizardModeKeys, AutomaticRepeatModeCountsTwentyUpgradesInTheTitleAndStops)
    {
        // The device is back in ordinary mode before the next Connect looks for it.
        wizards.timing.steps.afterStepResetMs = 4 * switchDelayMs;
        plugZelvix();
        makeWizard (false);
        const auto image = writeImage (512);
        dialogs.defaultFile = image;

        wizard->keyPressed (juce::KeyPress ('a'));
        wizard->keyPressed (juce::KeyPress ('r'));
        EXPECT_TRUE (wizards.modes.automatic);
        EXPECT_TRUE (wizards.modes.repeat);

        juce::StringArray titlesAtConnect;
        int connectChoosers = 0;
        dialogs.whileChooserOpen = [&]
        {
            // Each upgrade opens two device choosers, first for Connect and then for Activate, so
            // an even count marks Connect's.
            if (dialogs.choosers.size() % 2 == 0)
            {
                ++connectChoosers;
                titlesAtConnect.add (wizard->getTitleText());
            }
        };

        click (0);

        EXPECT_EQ (connectChoosers, 20);
        ASSERT_GE (titlesAtConnect.size(), 4);
        // Index 3 is the fourth Connect, when three upgrades are complete.
        EXPECT_EQ (titlesAtConnect[3], "Firmware Upgrade[3/20]");
        EXPECT_EQ (upgradeMode->upgradeRequestsReceived(), 20);
        EXPECT_TRUE (dialogs.boxes.empty());
        // The counter and the step are back at their starting values after the twentieth upgrade,
        // so a new run would count from zero.
        EXPECT_EQ (wizards.modes.completedUpgrades, 0);
        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (wizard->getStep(), -1);
    }

    TEST_F (WizardModeKeys, EscapeEndsTheRepetition)
    {
        plugZelvix();
        makeWizard (false);
        dialogs.defaultFile = writeImage (512);
        wizards.modes.automatic = true;
        wizard->keyPressed (juce::KeyPress ('R'));

        int connects = 0;
        dialogs.whileChooserOpen = [&]
        {
            // The parity test comes first, so connects grows at Connect choosers only. Escape
            // arrives while the second one is open, after one full upgrade. That no third Connect
            // follows shows the repetition ended; whether the second upgrade completes is not
            // checked.
            if (dialogs.choosers.size() % 2 == 0 && ++connects == 2)
                wizard->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        };

        click (0);
        EXPECT_EQ (connects, 2);
        EXPECT_FALSE (wizards.modes.repeat);
        EXPECT_TRUE (wizards.modes.stopRequested);
    }

    TEST_F (WizardModeKeys, F1ShowsTheUpgradersVersion)
    {
        makeWizard();
        wizard->keyPressed (juce::KeyPress (juce::KeyPress::F1Key));
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::NoIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "\n \nTarvik Firmware Upgrader\n\nV1.35  Build 78");
    }
}
