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

    class WizardSteps : public WizardTest
    {
    protected:
        // A real click: the button's callback runs from the message loop.
        void click (int step)
        {
            auto& button = wizard->getStepButton (step);
            ASSERT_TRUE (button.isEnabled()) << "button " << step << " is disabled";
            button.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        // Connect, Erase, Activate and Load File with the default answers.
        void runToUpgrade (const juce::File& image)
        {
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

        EXPECT_EQ (enabledButtons(), "10000");
        EXPECT_EQ (wizard->getStep(), -1);

        click (0);
        ASSERT_EQ (dialogs.choosers.size(), 1u);
        EXPECT_EQ (dialogs.choosers[0].title, "Choose Your Tarvik Device");
        EXPECT_EQ (dialogs.choosers[0].items, juce::StringArray (zelvixPort));
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade: Zelvix");
        EXPECT_EQ (wizard->getStep(), 0);
        EXPECT_EQ (enabledButtons(), "11000");
        EXPECT_DOUBLE_EQ (wizard->getProgress(), 0.2);

        click (1);
        EXPECT_EQ (upgradeMode->upgradeRequestsReceived(), 1);
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");

        click (2);
        ASSERT_EQ (dialogs.choosers.size(), 2u);
        EXPECT_EQ (dialogs.choosers[1].preselected, "Tarvik firmware upgrade");
        EXPECT_EQ (wizard->getStep(), 2);
        EXPECT_EQ (enabledButtons(), "01110");
        EXPECT_EQ (wizard->getSession().getUpgradePort(), "Tarvik firmware upgrade");

        click (3);
        EXPECT_EQ (dialogs.fileChooserTitles, juce::StringArray ("Choose The Firmware File|*.bin"));
        EXPECT_EQ (wizard->getStep(), 3);
        EXPECT_EQ (enabledButtons(), "00111");
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 20u * 512 - 300);

        // Seen from inside the upload: the status texts and the last fifth of the bar.
        juce::StringArray statuses;
        double lastProgress = 0;
        struct Watcher : juce::Timer
        {
            std::function<void()> tick;
            void timerCallback() override { tick(); }
        } watcher;
        watcher.tick = [&]
        {
            const auto text = wizard->getStatusLabel().getText();
            if (statuses.isEmpty() || statuses[statuses.size() - 1] != text)
                statuses.add (text);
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
        EXPECT_TRUE (eventually ([&] { return device->isInOrdinaryMode() && device->isPlugged(); }));
    }

    TEST_F (WizardSteps, ProgressReachesAHundredPercentBeforeTheStepsReturnToTheStart)
    {
        // The full bar is held long enough to be seen from a timer.
        wizards.timing.steps.beforeStepResetMs = 300;
        plugZelvix();
        makeWizard (false);
        runToUpgrade (writeImage (600));

        std::vector<std::pair<double, juce::String>> seen;
        struct Watcher : juce::Timer
        {
            std::function<void()> tick;
            void timerCallback() override { tick(); }
        } watcher;
        watcher.tick = [&] { seen.emplace_back (wizard->getProgress(), enabledButtons()); };
        watcher.startTimer (20);
        click (4);
        watcher.stopTimer();

        const auto full = std::find_if (seen.begin(), seen.end(), [] (auto& s) { return s.first == 1.0; });
        ASSERT_NE (full, seen.end());
        EXPECT_EQ (full->second, "11111");
        EXPECT_DOUBLE_EQ (wizard->getProgress(), 0.0);
        EXPECT_EQ (enabledButtons(), "10000");
    }

    TEST_F (WizardSteps, CancellingTheConnectChooserLeavesEveryButtonEnabledAndTheTitleBare)
    {
        plugZelvix();
        makeWizard();
        dialogs.chooserAnswers.push_back (pressCancel);
        click (0);
        EXPECT_EQ (dialogs.choosers.at (0).result, 0);
        EXPECT_EQ (enabledButtons(), "11111");
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade");
        EXPECT_EQ (wizard->getStep(), -1);
    }

    TEST_F (WizardSteps, ANoDeviceSearchCountsItsWaitsInTheTitle)
    {
        makeWizard();
        juce::StringArray titles;
        dialogs.whileChooserOpen = [&] { titles.add (wizard->getTitleText()); };
        dialogs.chooserAnswers.push_back (pressCancel);
        click (0);
        EXPECT_EQ (titles, juce::StringArray ("Firmware Upgrade: (5)"));
        EXPECT_TRUE (dialogs.choosers.at (0).items.isEmpty());
    }

    TEST_F (WizardSteps, AnUnrecognisedDeviceAndOneAlreadyInUpgradeModeGetTheirTexts)
    {
        ports->addOutputPort ("Some Synth", [] (const juce::MidiMessage&) {});
        ports->addInputPort ("Some Synth");
        simulator::SimulatedUpgradeDevice inUpgradeMode (*ports, ProductId (179));
        makeWizard();

        dialogs.chooserAnswers.push_back (choose ("Some Synth"));
        click (0);
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrade"));
        click (0);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade");
        EXPECT_EQ (dialogs.boxes[0].text, "This device is not able to be upgraded by this software.");
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_EQ (dialogs.boxes[1].text, "It looks like your device is already in firmware upgrade mode. \n"
                                          "Please turn off and turn on the device and try again.");
        EXPECT_EQ (wizard->getStep(), -1);
        EXPECT_EQ (wizard->getProduct(), ProductId());
    }

    TEST_F (WizardSteps, AllPortsModeTakesAnUnknownDeviceForTheWizardsProduct)
    {
        ports->addOutputPort ("USB Audio Device", [] (const juce::MidiMessage&) {});
        ports->addInputPort ("USB Audio Device");
        makeWizard();
        wizard->keyPressed (juce::KeyPress ('p'));
        EXPECT_TRUE (wizards.modes.allPorts);
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade.");

        click (0);
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizard->getProduct(), ProductId (179));
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade.: Zelvix");
        EXPECT_EQ (wizard->getStep(), 0);
    }

    TEST_F (WizardSteps, AWrongPortAtActivateIsRefusedWithStep3)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);
        ports->addOutputPort ("Other MIDI", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Other MIDI"));
        click (2);

        // The chooser's OK does not take a port that is not an upgrade port.
        EXPECT_EQ (dialogs.choosers.at (1).result, 0);
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }

    TEST_F (WizardSteps, APortHoldingTheUpgradeTextButNotAsAWordGetsTheStep3Warning)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);

        // The chooser takes any name holding the text; the step wants it as a whole word.
        ports->addOutputPort ("Tarvik firmware upgrades", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrades"));
        click (2);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].text, "Warning: Cannot find target unit!");
        EXPECT_EQ (dialogs.boxes[1].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs.boxes[1].title, "Step 3");
        EXPECT_EQ (dialogs.boxes[1].text, "Please select the unit \"Tarvik firmware upgrade\"");
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }

    TEST_F (WizardSteps, AnUpgradePortThatWillNotOpenIsReported)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);

        // A second upgrade port with no input behind it: two ports hold the name, so the
        // chooser warns that it cannot tell its target, and the user picks the second one.
        ports->addOutputPort ("Tarvik firmware upgrade 2", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrade 2"));
        click (2);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::NoIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "");
        EXPECT_EQ (dialogs.boxes[0].text, "Warning: Cannot find target unit!");
        EXPECT_EQ (dialogs.boxes[1].icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_EQ (dialogs.boxes[1].title, "Midi Device");
        EXPECT_EQ (dialogs.boxes[1].text, "Could not open the selected MIDI input device: Tarvik firmware upgrade 2");
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }

    TEST_F (WizardSteps, AFailedUploadShowsItsBoxAndTheStepsReturnToTheStart)
    {
        plugZelvix();
        makeWizard();
        runToUpgrade (writeImage (2000));

        simulator::UpgradeBootLoader::Faults faults;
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
        dialogs.defaultFile = writeImage (1000, "orvane_j_v1.05.bin");
        click (3);

        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].title, "Load File");
        EXPECT_EQ (dialogs.boxes[0].text, "Not the matching firmware!");
        EXPECT_EQ (wizard->getStep(), 2);
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 0u);

        // Cancelling the file chooser changes nothing either.
        dialogs.defaultFile.reset();
        click (3);
        EXPECT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (wizard->getStep(), 2);
    }

    TEST_F (WizardSteps, OnlineWithNoServerGoesStraightToTheFileChooser)
    {
        // The build's server address is not reachable from a test: the catalogue stays empty.
        wizards.serverBase = "https://127.0.0.1:1/";
        plugZelvix();
        makeWizard (true);
        EXPECT_EQ (wizard->getStepButton (3).getButtonText(), "Select Version");
        runToUpgrade (writeImage (700));
        EXPECT_EQ (dialogs.fileChooserTitles.size(), 1);
        EXPECT_EQ (wizard->getStep(), 3);
        EXPECT_TRUE (dialogs.boxes.empty());
        wizards.serverBase = firmwareServerBase();
    }

    TEST_F (WizardSteps, TheOfflineKeyLastsUntilTheNextConnect)
    {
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

        wizard->keyPressed (juce::KeyPress ('O'));
        EXPECT_FALSE (wizard->isOnline());
        wizard->keyPressed (juce::KeyPress ('O'));
        EXPECT_TRUE (wizard->isOnline());
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade");
        wizards.serverBase = firmwareServerBase();
    }

    TEST_F (WizardSteps, AutomaticRepeatModeCountsTwentyUpgradesInTheTitleAndStops)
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
            if (dialogs.choosers.size() % 2 == 0)
            {
                ++connectChoosers;
                titlesAtConnect.add (wizard->getTitleText());
            }
        };

        click (0);

        EXPECT_EQ (connectChoosers, 20);
        ASSERT_GE (titlesAtConnect.size(), 4);
        EXPECT_EQ (titlesAtConnect[3], "Firmware Upgrade[3/20]");
        EXPECT_EQ (upgradeMode->upgradeRequestsReceived(), 20);
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizards.modes.completedUpgrades, 0);
        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (wizard->getStep(), -1);
    }

    TEST_F (WizardSteps, EscapeEndsTheRepetition)
    {
        plugZelvix();
        makeWizard (false);
        dialogs.defaultFile = writeImage (512);
        wizards.modes.automatic = true;
        wizard->keyPressed (juce::KeyPress ('R'));

        int connects = 0;
        dialogs.whileChooserOpen = [&]
        {
            if (dialogs.choosers.size() % 2 == 0 && ++connects == 2)
                wizard->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        };

        click (0);
        EXPECT_EQ (connects, 2);
        EXPECT_FALSE (wizards.modes.repeat);
        EXPECT_TRUE (wizards.modes.stopRequested);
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
        dialogs.whileFileChooserOpen = [&]
        {
            if (++secondClicks == 1)
                wizard->obtainFirmware();
        };
        click (3);

        EXPECT_EQ (secondClicks, 1);
        EXPECT_EQ (dialogs.fileChooserTitles.size(), 1);
        EXPECT_EQ (wizard->getStep(), 3);
    }

    TEST_F (WizardSteps, F1ShowsTheUpgradersVersion)
    {
        makeWizard();
        wizard->keyPressed (juce::KeyPress (juce::KeyPress::F1Key));
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::NoIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "\n \nTarvik Firmware Upgrader\n\nV1.35  Build 78");
    }

    TEST_F (WizardSteps, ClosingTheWizardResetsEveryUpgradePort)
    {
        simulator::SimulatedUpgradeDevice waiting (*ports, ProductId (179));
        makeWizard();
        wizard.reset();
        EXPECT_EQ (waiting.resetsReceived(), 1);
        EXPECT_EQ (waiting.framesRejected(), 0);
    }
}
