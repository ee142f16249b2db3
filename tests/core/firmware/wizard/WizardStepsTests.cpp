// The wizard's steps as a state machine, without a window: a scripted user answers what the
// steps ask, the simulated Zelvix answers on the virtual ports; the state each step leaves, what
// automatic mode runs, and how a close waits for a running step.
#include "firmware/wizard/WizardSteps.h"
#include "firmware/device/UploadWire.h"
#include "simulator/SimulatedUpgradeMode.h"
#include "simulator/SimulatedZelvix.h"
#include "support/FirmwareTestSupport.h"
#include <deque>

using namespace tarvik;

namespace
{
    // The user, as the steps see them: an answer for each question, and a record of what was shown.
    class ScriptedUser : public WizardView
    {
    public:
        // Answers for the port chooser, in turn; with none queued, the preselected port: the
        // Zelvix, or the upgrade port when that is preferred.
        std::deque<std::optional<juce::String>> portAnswers;
        std::deque<std::optional<juce::File>> fileAnswers;
        std::function<void()> whilePortChooserOpen;
        std::function<void (const juce::String&)> onStatus;

        std::vector<WizardBox> boxes;
        juce::StringArray titles, statuses;
        int portChoosersOpened = 0;

        std::optional<juce::String> choosePort (const juce::String& preferredName) override
        {
            ++portChoosersOpened;

            if (whilePortChooserOpen)
                whilePortChooserOpen();

            if (portAnswers.empty())
                return preferredName.isEmpty() ? simulator::SimulatedZelvix::defaultPortName : preferredName;

            return next (portAnswers);
        }

        std::optional<juce::ValueTree> chooseRelease (const juce::ValueTree& catalogue) override
        {
            return catalogue.getChild (0);
        }

        std::optional<juce::File> chooseFirmwareFile (const juce::File&) override
        {
            return fileAnswers.empty() ? std::nullopt : next (fileAnswers);
        }

        void showBox (const WizardBox& box) override                { boxes.push_back (box); }
        void showTitle (const juce::String& title) override         { titles.add (title); }
        void showStatus (const juce::String& status) override
        {
            statuses.addIfNotAlreadyThere (status);

            if (onStatus)
                onStatus (status);
        }
        void showStepState() override                               {}

    private:
        template <typename T>
        static T next (std::deque<T>& answers)
        {
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        }
    };

    class WizardStepsTest : public firmwaretest::VirtualPortsTest
    {
    protected:
        void SetUp() override
        {
            VirtualPortsTest::SetUp();
            wizards.timing = firmwaretest::quickUpgradeTiming (ports);
        }

        void TearDown() override
        {
            steps.reset();
            upgradeMode.reset();
            device.reset();
            VirtualPortsTest::TearDown();
        }

        void plugZelvix()
        {
            device = std::make_unique<simulator::SimulatedZelvix> (*ports, 179);
            upgradeMode = std::make_unique<simulator::SimulatedUpgradeMode> (*device, 20);
        }

        WizardSteps& makeSteps (bool online = false)
        {
            steps = std::make_unique<WizardSteps> (wizards, user, ProductId (179), online);
            return *steps;
        }

        // The state as the buttons show it: the last completed step and the five buttons, "1 11100".
        juce::String state() const
        {
            juce::String text ((int) steps->getFlow().getStep());
            text << " ";

            for (size_t i = 0; i < (size_t) numWizardSteps; ++i)
                text << (steps->getFlow().getEnabledButtons()[i] ? "1" : "0");

            return text;
        }

        bool deviceHolds (const juce::MemoryBlock& image) const
        {
            const auto flash = upgradeMode->bootLoader().storedImage();
            return flash.size() >= image.getSize() && std::memcmp (flash.data(), image.getData(), image.getSize()) == 0;
        }

        WizardSession wizards;
        ScriptedUser user;
        std::unique_ptr<simulator::SimulatedZelvix> device;
        std::unique_ptr<simulator::SimulatedUpgradeMode> upgradeMode;
        std::unique_ptr<WizardSteps> steps;
    };

    TEST_F (WizardStepsTest, EachStepLeavesTheStateThatOpensTheNext)
    {
        plugZelvix();
        auto& s = makeSteps();
        const auto image = makeImage (3 * 512 + 40);
        user.fileAnswers.push_back (writeImage (image));

        const std::pair<WizardStep, const char*> sequence[] = {
            { WizardStep::connect,        "0 11000" },
            { WizardStep::erase,          "1 11100" },
            { WizardStep::activate,       "2 01110" },   // the upgrade port is open: no Connect
            { WizardStep::obtainFirmware, "3 00111" },
            { WizardStep::upgrade,        "-1 10000" },  // done, and back at the start
        };

        for (const auto& [step, after] : sequence)
        {
            s.run (step);
            EXPECT_EQ (state(), after) << (int) step;
        }

        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (user.boxes, std::vector<WizardBox> { upgradeSucceededBox() });
        EXPECT_TRUE (user.titles.contains ("Firmware Upgrade: Zelvix"));
        EXPECT_EQ (user.titles[user.titles.size() - 1], "Firmware Upgrade");
        EXPECT_EQ (user.statuses, juce::StringArray ({ "Connecting...", "Erasing...", "Installing...", "Resetting...", "Firmware Upgrade" }));
        EXPECT_TRUE (s.getSession().getDevicePort().isEmpty());
        EXPECT_TRUE (s.getSession().getUpgradePort().isEmpty());
    }

    TEST_F (WizardStepsTest, ConnectAndActivateEndingsSendTheUserBack)
    {
        plugZelvix();
        auto& s = makeSteps();

        // A cancelled Connect chooser: the search's busy state has ended, every button is on.
        user.portAnswers.push_back (std::nullopt);
        s.connect();
        EXPECT_EQ (state(), "-1 11111");
        EXPECT_EQ (user.titles[user.titles.size() - 1], "Firmware Upgrade");

        // A device no product is known by: its box, and nothing connected.
        ports->addOutputPort ("Some Synth", [] (const juce::MidiMessage&) {});
        user.portAnswers.push_back ("Some Synth");
        s.connect();
        EXPECT_EQ (state(), "-1 11111");
        ASSERT_EQ (user.boxes.size(), 1u);
        EXPECT_EQ (user.boxes[0].text, upgradetext::notUpgradable);

        // Activate: cancelled, or a port that is not the upgrade port, goes back to the erased state.
        s.connect();
        s.erase();
        user.portAnswers.push_back (std::nullopt);
        s.activate();
        EXPECT_EQ (state(), "1 11100");
        user.portAnswers.push_back ("Some Synth");
        s.activate();
        EXPECT_EQ (state(), "1 11100");
        ASSERT_EQ (user.boxes.size(), 2u);
        EXPECT_EQ (user.boxes[1].title, "Step 3");
    }

    TEST_F (WizardStepsTest, AnImageThatDidNotArriveKeepsItsStepOpenAndAFailedUploadStartsAfresh)
    {
        plugZelvix();
        auto& s = makeSteps();
        s.connect();
        s.erase();
        s.activate();
        ASSERT_EQ (state(), "2 01110");

        // A file chooser cancelled, then a file for another product.
        user.fileAnswers.push_back (std::nullopt);
        s.obtainFirmware();
        EXPECT_EQ (state(), "2 00110");
        user.fileAnswers.push_back (writeImage (makeImage (900), "orvane_j_v1.05.bin"));
        s.obtainFirmware();
        EXPECT_EQ (state(), "2 00110");
        ASSERT_EQ (user.boxes.size(), 1u);
        EXPECT_EQ (user.boxes[0].text, upgradetext::firmwareFileRefused (ProductId (179), "orvane_j_v1.05.bin"));

        // An upgrade without an image fails with its box and still starts afresh.
        s.upgrade();
        ASSERT_EQ (user.boxes.size(), 2u);
        EXPECT_EQ (user.boxes[1].title, "Firmware Upgrade Error");
        EXPECT_EQ (user.boxes[1].text, upgradetext::firmwareError);
        EXPECT_EQ (state(), "-1 10000");
    }

    TEST_F (WizardStepsTest, AFileOfAWrongSizeIsRefusedWhenItIsChosenAndAnotherCanFollow)
    {
        plugZelvix();
        auto& s = makeSteps();
        s.connect();
        s.erase();
        s.activate();
        ASSERT_EQ (state(), "2 01110");

        user.fileAnswers.push_back (writeImage (makeImage (100), "zelvix_small.bin"));
        s.obtainFirmware();
        EXPECT_EQ (state(), "2 00110");
        ASSERT_EQ (user.boxes.size(), 1u);
        EXPECT_EQ (user.boxes[0], (WizardBox { BoxIcon::warning, "Load File", upgradetext::imageSizeRefused (100) }));
        EXPECT_TRUE (user.boxes[0].text.startsWith (juce::String (upgradetext::firmwareError) + "\n"));
        EXPECT_EQ (s.getImageLine(), "") << "a refused file is not the wizard's image";

        // The device, still in upgrade mode, takes the next file chosen.
        const auto image = makeImage (1500);
        user.fileAnswers.push_back (writeImage (image, "zelvix_v1.07.bin"));
        s.obtainFirmware();
        EXPECT_EQ (state(), "3 00111");
        EXPECT_EQ (s.getImageLine(), "Loaded: zelvix_v1.07.bin (1,500 bytes)");

        // Another refusal leaves the loaded image, and its line, as they were.
        user.fileAnswers.push_back (writeImage (makeImage (900), "orvane_j_v1.bin"));
        s.obtainFirmware();
        EXPECT_EQ (s.getImageLine(), "Loaded: zelvix_v1.07.bin (1,500 bytes)");
        EXPECT_EQ (s.getSession().handler().getImageSize(), 1500u);
        user.boxes.pop_back();

        s.upgrade();
        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (s.getImageLine(), "Written: zelvix_v1.07.bin (1,500 bytes)") << "a local file names no version";
        EXPECT_EQ (user.boxes.size(), 2u);
        EXPECT_EQ (user.boxes.back().title, "Firmware Upgrade Success");
    }

    TEST_F (WizardStepsTest, InAutomaticModeAFileOfAWrongSizeStopsBeforeTheUpload)
    {
        plugZelvix();
        auto& s = makeSteps();
        user.fileAnswers.push_back (writeImage (makeImage (100), "zelvix_small.bin"));
        wizards.modes.automatic = true;

        s.run (WizardStep::connect);

        ASSERT_EQ (user.boxes.size(), 1u);
        EXPECT_EQ (user.boxes[0].title, "Load File");
        EXPECT_EQ (state(), "2 00110");
        EXPECT_TRUE (upgradeMode->bootLoader().blockNumbersReceived().empty());
        EXPECT_EQ (upgradeMode->bootLoader().connectsReceived(), 0);
    }

    TEST_F (WizardStepsTest, AutomaticModeRunsFromConnectToTheUploadUnasked)
    {
        plugZelvix();
        auto& s = makeSteps();
        const auto image = makeImage (700);
        user.fileAnswers.push_back (writeImage (image));
        wizards.modes.automatic = true;

        s.run (WizardStep::connect);

        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (user.portChoosersOpened, 2);
        EXPECT_TRUE (user.boxes.empty());   // no success box when nobody watches
        EXPECT_EQ (wizards.modes.completedUpgrades, 1);
        EXPECT_EQ (state(), "-1 10000");
    }

    TEST_F (WizardStepsTest, ACloseAskedForDuringAStepWaitsForItsEnd)
    {
        plugZelvix();
        auto& s = makeSteps();
        int closes = 0;
        s.onCloseAllowed = [&] { ++closes; };

        s.connect();
        s.erase();

        // Asked while the upgrade port chooser is open: the step ends first, then the close.
        user.whilePortChooserOpen = [&]
        {
            s.requestClose();
            EXPECT_TRUE (s.isStepRunning());
            EXPECT_EQ (closes, 0);
        };
        s.activate();
        EXPECT_EQ (closes, 1);
        EXPECT_FALSE (s.isStepRunning());

        // Once a close is asked for, a Connect searches and asks nothing more.
        user.whilePortChooserOpen = nullptr;
        const auto asked = user.portChoosersOpened;
        s.connect();
        EXPECT_EQ (user.portChoosersOpened, asked);
        EXPECT_EQ (closes, 2);
    }
    // A close asked for during the upload is told that the upgrade goes on and about how long
    // it has left; the close still waits, however often it is asked for, until the upload ends.
    TEST_F (WizardStepsTest, ACloseDuringTheUploadSaysItCannotBeInterruptedAndHowLongIsLeft)
    {
        plugZelvix();
        auto& s = makeSteps();
        const auto image = makeImage (20 * 512);
        user.fileAnswers.push_back (writeImage (image));
        int closes = 0;
        s.onCloseAllowed = [&] { ++closes; };

        s.connect();
        s.erase();
        s.activate();
        s.obtainFirmware();
        ASSERT_EQ (state(), "3 00111");

        // Before any block is written: every block, its two polls, the longer pauses of the
        // last two, and the reset's reply; where the system needs it, the pacing of each
        // block's messages, a 1 ms pause after every second one.
        const auto& timing = s.getSession().getTiming().upload;
        const auto& handler = s.getSession().handler();
        const auto pacingMs = pacesUploadMessages (juce::SystemStats::getOperatingSystemType())
                                  ? (int) frameMessages (DataBlock {}).size() / 2 : 0;
        EXPECT_EQ (handler.estimatedMillisecondsLeft(),
                   20 * (pacingMs + 2 * timing.pollMs) + 2 * (juce::jmax (timing.pollMs, timing.quietMs) - timing.pollMs) + timing.pollMs);

        std::vector<int> estimates;
        user.onStatus = [&] (const juce::String& status)
        {
            if (status != "Installing..." && status != "Resetting...")
                return;

            estimates.push_back (handler.estimatedMillisecondsLeft());
            s.requestClose();
            EXPECT_EQ (closes, 0) << "the close waits for the upload";
        };

        s.upgrade();
        EXPECT_TRUE (deviceHolds (image));
        EXPECT_EQ (closes, 1);

        ASSERT_EQ (estimates.size(), 2u);
        EXPECT_GT (estimates[0], estimates[1]) << "fewer blocks are left at the reset";
        EXPECT_EQ (estimates[1], timing.pollMs) << "only the reset's reply is left";

        ASSERT_GE (user.boxes.size(), 2u);
        EXPECT_EQ (user.boxes[0], uploadRunsOnBox (estimates[0]));
        EXPECT_EQ (user.boxes[1], uploadRunsOnBox (estimates[1]));
        EXPECT_TRUE (user.boxes[0].text.startsWith ("The firmware upgrade cannot be interrupted"));
    }

    TEST (UploadTimeLeft, ReadsInWholeSecondsOrMinutes)
    {
        const std::pair<int, const char*> cases[] = {
            { 0, "About 1 second left." }, { 1, "About 1 second left." }, { 1001, "About 2 seconds left." },
            { 89000, "About 89 seconds left." }, { 90000, "About 2 minutes left." }, { 181000, "About 4 minutes left." },
        };

        for (const auto& [ms, says] : cases)
            EXPECT_TRUE (upgradetext::uploadCannotBeInterrupted (ms).contains (says)) << ms << ": " << upgradetext::uploadCannotBeInterrupted (ms);
    }
}
