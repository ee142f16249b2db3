// The wizard's five steps against the simulated Zelvix, driven as a user drives them: a click on
// a step button, an answer in each chooser; the result checked on the device, in the step
// state, the buttons, the title and the boxes.
#include "support/WizardHarness.h"
#include "simulator/SimulatedUpgradeDevice.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    const juce::String zelvixPort = simulator::SimulatedZelvix::defaultPortName;

    // Each test gets its devices, dialogs and wizard from WizardTest; this class adds only the run
    // up to the last step. The dialogs object answers each chooser and records what was asked, so
    // the tests read its lists afterwards.
    class WizardSteps : public WizardTest
    {
    protected:
        // Connect, Erase, Activate and Load File with the default answers.
        void runToUpgrade (const juce::File& image)
        {
            // The answer for the file chooser has to be in place before click (3), which opens it.
            // Afterwards the wizard stands at step 3 with the image loaded, so a test can prepare
            // its watchers or faults before click (4) uploads.
            dialogs.defaultFile = image;
            click (0);
            click (1);
            click (2);
            click (3);
        }
    };

    TEST_F (WizardSteps, TheWholeUpgradeWithALocalFile)
    {
        plugZelvix();
        makeWizard (false);
        // Twenty blocks: the upload lasts long enough to be watched.
        const auto image = writeImage (20 * 512 - 300);
        dialogs.defaultFile = image;

        // One character per step button, the first for button 0, with 1 for enabled. Step -1 means
        // that no step is done yet.
        EXPECT_EQ (enabledButtons(), "10000");
        EXPECT_EQ (wizard->getStep(), -1);

        click (0);
        // ASSERT rather than EXPECT, because the next lines index the list and must not run when
        // it is empty.
        ASSERT_EQ (dialogs.choosers.size(), 1u);
        EXPECT_EQ (dialogs.choosers[0].title, "Choose Your Tarvik Device");
        EXPECT_EQ (dialogs.choosers[0].items, juce::StringArray (zelvixPort));
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade: Zelvix");
        EXPECT_EQ (wizard->getStep(), 0);
        EXPECT_EQ (enabledButtons(), "11000");
        // Each finished step is worth a fifth: step 0 gives 0.2, step 3 gives 0.8, and the upload
        // fills the rest.
        EXPECT_DOUBLE_EQ (wizard->getProgress(), 0.2);

        click (1);
        EXPECT_EQ (upgradeMode->upgradeRequestsReceived(), 1);
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");

        click (2);
        ASSERT_EQ (dialogs.choosers.size(), 2u);
        EXPECT_EQ (dialogs.choosers[1].preselected, "Tarvik firmware upgrade");
        EXPECT_EQ (wizard->getStep(), 2);
        // The enabled buttons move along with the finished step: its own, the one before and the
        // one after. After step 2 these are buttons 1, 2 and 3, so Connect is no longer offered.
        EXPECT_EQ (enabledButtons(), "01110");
        EXPECT_EQ (wizard->getSession().getUpgradePort(), "Tarvik firmware upgrade");

        click (3);
        EXPECT_EQ (dialogs.fileChooserTitles, juce::StringArray ("Choose The Firmware File|*.bin"));
        EXPECT_EQ (wizard->getStep(), 3);
        EXPECT_EQ (enabledButtons(), "00111");
        // The exact file size, 9940 bytes, not rounded up to whole blocks: nineteen full blocks
        // make 9728 and the twentieth holds the last 212.
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 20u * 512 - 300);

        // Seen from inside the upload: the status texts and the last fifth of the bar.
        juce::StringArray statuses;
        double lastProgress = 0;
        // JUCE calls timers on the message thread, so the ticks arrive while click (4) is still
        // dispatching messages. The watcher is declared after the variables its lambda refers to,
        // and so is destroyed before them.
        struct Watcher : juce::Timer
        {
            std::function<void()> tick;
            void timerCallback() override { tick(); }
        } watcher;
        watcher.tick = [&]
        {
            const auto text = wizard->getStatusLabel().getText();
            // Only changes are kept, so a text that stays through many ticks is listed once.
            if (statuses.isEmpty() || statuses[statuses.size() - 1] != text)
                statuses.add (text);
            // The highest value is kept, since the bar is back at 0 by the time click (4) returns
            // and a late tick could otherwise overwrite it.
            lastProgress = juce::jmax (lastProgress, wizard->getProgress());
        };
        watcher.startTimer (1);

        click (4);
        watcher.stopTimer();

        EXPECT_TRUE (deviceHolds (image));
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade Success");
        EXPECT_EQ (dialogs.boxes[0].text, "Your firmware has been upgraded!");
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_TRUE (statuses.contains ("Installing...")) << statuses.joinIntoString (", ");
        EXPECT_GT (lastProgress, 0.8);

        // The steps went back to the start.
        EXPECT_EQ (wizard->getStep(), -1);
        EXPECT_DOUBLE_EQ (wizard->getProgress(), 0.0);
        EXPECT_EQ (enabledButtons(), "10000");
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade");
        EXPECT_EQ (wizard->getStatusLabel().getText(), "Firmware Upgrade");
        EXPECT_TRUE (wizard->getSession().getDevicePort().isEmpty());
        EXPECT_TRUE (wizard->getSession().getUpgradePort().isEmpty());
        // Polled, because the device need not be back in its ordinary mode at the moment the click
        // returns.
        EXPECT_TRUE (eventually ([&] { return device->isInOrdinaryMode() && device->isPlugged(); }));
    }

    TEST_F (WizardSteps, ProgressReachesAHundredPercentBeforeTheStepsReturnToTheStart)
    {
        // The full bar is held long enough to be seen from a timer.
        wizards.timing.steps.beforeStepResetMs = 300;
        plugZelvix();
        makeWizard (false);
        runToUpgrade (writeImage (600));

        // Progress and buttons are taken in the same tick, so the buttons checked below are those
        // shown with the full bar.
        std::vector<std::pair<double, juce::String>> seen;
        struct Watcher : juce::Timer
        {
            std::function<void()> tick;
            void timerCallback() override { tick(); }
        } watcher;
        watcher.tick = [&] { seen.emplace_back (wizard->getProgress(), enabledButtons()); };
        // With a tick every 20 ms, the 300 ms hold leaves room for about fifteen samples of the
        // full bar.
        watcher.startTimer (20);
        click (4);
        watcher.stopTimer();

        const auto full = std::find_if (seen.begin(), seen.end(), [] (auto& s) { return s.first == 1.0; });
        ASSERT_NE (full, seen.end());
        // At the full bar all five buttons are on, unlike after the earlier steps, where only the
        // neighbours of the finished step are.
        EXPECT_EQ (full->second, "11111");
        EXPECT_DOUBLE_EQ (wizard->getProgress(), 0.0);
        EXPECT_EQ (enabledButtons(), "10000");
    }

    TEST_F (WizardSteps, AFailedUploadShowsItsBoxAndTheStepsReturnToTheStart)
    {
        plugZelvix();
        makeWizard();
        runToUpgrade (writeImage (2000));

        simulator::UpgradeBootLoader::Faults faults;
        // The fault is set after the first four steps have run, so only the upload meets it.
        faults.atStep = { simulator::UpgradeBootLoader::Step::block, 1,
                          simulator::UpgradeBootLoader::StepFault::Kind::badChecksum };
        upgradeMode->bootLoader().setFaults (faults);

        std::vector<int> stepsSeen;
        struct Watcher : juce::Timer
        {
            std::function<void()> tick;
            void timerCallback() override { tick(); }
        } watcher;
        watcher.tick = [&] { if (stepsSeen.empty() || stepsSeen.back() != wizard->getStep()) stepsSeen.push_back (wizard->getStep()); };
        watcher.startTimer (1);
        click (4);
        watcher.stopTimer();

        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade Error");
        EXPECT_EQ (dialogs.boxes[0].text, "Could not write new firmware");
        // The final state cannot tell failure from success, as both end at step -1. That step 4
        // never showed up during the upload is what sets the failure apart.
        EXPECT_EQ (std::count (stepsSeen.begin(), stepsSeen.end(), 4), 0);
        EXPECT_EQ (wizard->getStep(), -1);
        EXPECT_EQ (enabledButtons(), "10000");
    }

    TEST_F (WizardSteps, AFileThatDoesNotFitTheProductIsRefused)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);
        click (2);
        // 1000 bytes is within the accepted size range, so the name alone causes the refusal.
        dialogs.defaultFile = writeImage (1000, "orvane_j_v1.05.bin");
        click (3);

        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].title, "Load File");
        // The text holds a UTF-8 ellipsis, and a juce::String built from a plain char pointer
        // expects ASCII, hence the CharPointer_UTF8.
        EXPECT_EQ (dialogs.boxes[0].text, juce::String (juce::CharPointer_UTF8 ("Not the matching firmware!\n"
            "Zelvix firmware files are named zelvix_\xe2\x80\xa6.bin; this file is orvane_j_v1.05.bin.")));
        EXPECT_EQ (wizard->getStep(), 2);
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 0u);

        // Cancelling the file chooser changes nothing either.
        dialogs.defaultFile.reset();
        click (3);
        EXPECT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (wizard->getStep(), 2);
    }

    TEST_F (WizardSteps, AFileOfAWrongSizeIsRefusedInTheLoadFileBox)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);
        click (2);
        // Here the name fits the product and only the size is wrong: 100 bytes is below the
        // minimum of 512.
        dialogs.defaultFile = writeImage (100, "zelvix_small.bin");
        click (3);

        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].title, "Load File");
        EXPECT_EQ (dialogs.boxes[0].text, "Firmware Error!\nThe file holds 100 bytes; a firmware image holds 512 to 63,487 bytes.");
        EXPECT_EQ (wizard->getStep(), 2);
        // Button 3 stays on, so another file can be chosen at once. Button 1 is off here, unlike
        // the 01110 that follows a successful Activate.
        EXPECT_EQ (enabledButtons(), "00110");
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 0u);
    }

    TEST_F (WizardSteps, OnlineWithNoServerGoesStraightToTheFileChooser)
    {
        // The build's server address is not reachable from a test: the catalogue stays empty.
        wizards.serverBase = "https://127.0.0.1:1/";
        plugZelvix();
        makeWizard (true);
        EXPECT_EQ (wizard->getStepButton (3).getButtonText(), "Select Version");
        runToUpgrade (writeImage (700));
        // An empty catalogue leads to exactly one file chooser, and the check on the boxes below
        // shows that no message comes before it.
        EXPECT_EQ (dialogs.fileChooserTitles.size(), 1);
        EXPECT_EQ (wizard->getStep(), 3);
        EXPECT_TRUE (dialogs.boxes.empty());
    }

    TEST_F (WizardSteps, TheLoadStepIgnoresASecondClickWhileItRuns)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);
        click (2);

        dialogs.defaultFile = writeImage (900);
        int secondClicks = 0;
        // The hook runs while the chooser is open, so obtainFirmware is entered again with the
        // first call still on the stack.
        dialogs.whileFileChooserOpen = [&]
        {
            // The count keeps a failure finite: if the second call did open a chooser, the hook
            // would run again, count to 2 and stop there instead of recursing.
            if (++secondClicks == 1)
                wizard->obtainFirmware();
        };
        click (3);

        EXPECT_EQ (secondClicks, 1);
        EXPECT_EQ (dialogs.fileChooserTitles.size(), 1);
        EXPECT_EQ (wizard->getStep(), 3);
    }

    TEST_F (WizardSteps, ClosingTheWizardResetsEveryUpgradePort)
    {
        // This device is there before the wizard, and no step is clicked, so the reset it receives
        // cannot depend on a port chosen in the session.
        simulator::SimulatedUpgradeDevice waiting (*ports, ProductId (179));
        makeWizard();
        // Destroying the wizard is what sends the reset. Exactly one must arrive, and with no
        // rejected frame, so it was also well formed.
        wizard.reset();
        EXPECT_EQ (waiting.resetsReceived(), 1);
        EXPECT_EQ (waiting.framesRejected(), 0);
    }
}
