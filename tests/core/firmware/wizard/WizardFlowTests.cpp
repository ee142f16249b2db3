// The wizard's flow without a window: the buttons each state enables, the progress, the title,
// the device search at Connect, and what automatic and repeat mode start next.
#include "firmware/wizard/WizardFlow.h"
#include <gtest/gtest.h>

using namespace tarvik;

namespace
{
    // Button 1 to 5 from left to right, as the wizard shows them: "11000".
    juce::String text (StepButtons buttons)
    {
        juce::String s;

        for (size_t i = 0; i < (size_t) numWizardSteps; ++i)
            s << (buttons[i] ? "1" : "0");

        return s;
    }

    class WizardFlowTest : public ::testing::Test
    {
    protected:
        WizardModeFlags modes;
        WizardFlow flow { modes, true };
    };

    TEST_F (WizardFlowTest, EachStateEnablesItsButtons)
    {
        EXPECT_EQ (text (flow.getEnabledButtons()), "10000");
        EXPECT_EQ (flow.getStep(), WizardStep::none);

        struct Case { WizardStep step; ClosedSteps closed; const char* buttons; };
        const Case cases[] = {
            { WizardStep::none,           ClosedSteps::none,            "10000" },
            { WizardStep::connect,        ClosedSteps::none,            "11000" },
            { WizardStep::erase,          ClosedSteps::none,            "11100" },
            { WizardStep::activate,       ClosedSteps::none,            "11110" },
            { WizardStep::obtainFirmware, ClosedSteps::none,            "11111" },
            { WizardStep::upgrade,        ClosedSteps::none,            "11111" },
            // The upgrade port is open: Connect, then Erase too, stay off.
            { WizardStep::activate,       ClosedSteps::connect,         "01110" },
            { WizardStep::activate,       ClosedSteps::connectAndErase, "00110" },
            { WizardStep::obtainFirmware, ClosedSteps::connectAndErase, "00111" },
            // Outside the steps: nothing above, only Connect below.
            { (WizardStep) 5,             ClosedSteps::none,            "00000" },
            { (WizardStep) -7,            ClosedSteps::none,            "10000" },
        };

        for (const auto& c : cases)
        {
            flow.setStep (c.step, c.closed);
            EXPECT_EQ (text (flow.getEnabledButtons()), c.buttons) << (int) c.step << " " << (int) c.closed;
            EXPECT_EQ (text (WizardFlow::buttonsAfter (c.step, c.closed)), c.buttons) << (int) c.step;
        }

        EXPECT_EQ (flow.getStep(), WizardStep::none);
    }

    TEST_F (WizardFlowTest, BusyTurnsEveryButtonOffAndItsEndTurnsEveryOneOn)
    {
        flow.setStep (WizardStep::erase);
        flow.setBusy (true);
        EXPECT_TRUE (modes.busy);
        EXPECT_EQ (text (flow.getEnabledButtons()), "00000");

        // The step state is kept under it; the step narrows the buttons again itself.
        EXPECT_EQ (flow.getStep(), WizardStep::erase);
        flow.setBusy (false);
        EXPECT_FALSE (modes.busy);
        EXPECT_EQ (text (flow.getEnabledButtons()), "11111");
        flow.setStep (WizardStep::erase);
        EXPECT_EQ (text (flow.getEnabledButtons()), "11100");
    }

    TEST_F (WizardFlowTest, ProgressIsAFifthPerStepAndTheUploadFillsTheLastFifth)
    {
        const std::pair<WizardStep, double> steps[] = {
            { WizardStep::connect, 0.2 }, { WizardStep::erase, 0.4 }, { WizardStep::activate, 0.6 },
            { WizardStep::obtainFirmware, 0.8 }, { WizardStep::upgrade, 1.0 }, { WizardStep::none, 0.0 },
        };

        for (const auto& [step, progress] : steps)
        {
            flow.setStep (step);
            EXPECT_DOUBLE_EQ (flow.getProgress(), progress) << (int) step;
        }

        flow.setStep (WizardStep::obtainFirmware);
        const std::tuple<juce::uint32, juce::uint32, double> uploads[] = {
            { 0, 1027, 0.8 }, { 2, 4, 0.9 }, { 1027, 1027, 1.0 }, { 5, 0, 0.8 },
        };

        for (const auto& [done, total, progress] : uploads)
        {
            flow.setUploadProgress (done, total);
            EXPECT_DOUBLE_EQ (flow.getProgress(), progress) << done << "/" << total;
        }

        // The upload's progress changes neither the step nor the buttons.
        EXPECT_EQ (flow.getStep(), WizardStep::obtainFirmware);
        EXPECT_EQ (text (flow.getEnabledButtons()), "11111");
    }

    TEST_F (WizardFlowTest, AnUpgradeReachedCountsOnlyInAutomaticMode)
    {
        flow.setStep (WizardStep::upgrade);
        EXPECT_EQ (modes.completedUpgrades, 0);

        modes.automatic = true;
        flow.setStep (WizardStep::upgrade);
        flow.setStep (WizardStep::obtainFirmware);
        flow.setStep (WizardStep::none);
        EXPECT_EQ (modes.completedUpgrades, 1);
        flow.setStep (WizardStep::upgrade);
        EXPECT_EQ (modes.completedUpgrades, 2);
    }

    TEST_F (WizardFlowTest, TitleWithAndWithoutRepeats)
    {
        EXPECT_EQ (flow.title(), "Firmware Upgrade");
        EXPECT_EQ (flow.title ("Zelvix"), "Firmware Upgrade: Zelvix");

        modes.allPorts = true;
        EXPECT_EQ (flow.title(), "Firmware Upgrade.");
        EXPECT_EQ (flow.title ("Zelvix"), "Firmware Upgrade.: Zelvix");

        // The repeat counter takes the place of all-ports mode's ".".
        modes.repeat = true;
        modes.completedUpgrades = 3;
        EXPECT_EQ (flow.title(), "Firmware Upgrade[3/20]");
        EXPECT_EQ (flow.title (WizardFlow::searchWaitSuffix (2)), "Firmware Upgrade[3/20]: (2)");
        modes.completedUpgrades = 20;
        EXPECT_EQ (flow.title ("Zelvix"), "Firmware Upgrade[20/20]: Zelvix");
    }

    TEST_F (WizardFlowTest, TheModeKeysWriteTheirOwnTitles)
    {
        modes.repeat = true;
        modes.completedUpgrades = 3;

        // The all-ports key names the plain title whatever the counter says.
        flow.toggleAllPorts();
        EXPECT_TRUE (modes.allPorts);
        EXPECT_EQ (flow.titleAfterAllPortsKey(), "Firmware Upgrade.");
        flow.toggleAllPorts();
        EXPECT_EQ (flow.titleAfterAllPortsKey(), "Firmware Upgrade");

        // The offline key: the base under repeat, all-ports mode's "." after any base, " [M]" offline.
        struct Case { bool repeat, allPorts; const char* title; };
        const Case cases[] = {
            { false, false, "Firmware Upgrade [M]" },
            { false, true,  "Firmware Upgrade. [M]" },
            { true,  false, "Firmware Upgrade[3/20] [M]" },
            { true,  true,  "Firmware Upgrade[3/20]. [M]" },
        };

        for (const auto& c : cases)
        {
            modes.repeat = c.repeat;
            modes.allPorts = c.allPorts;
            flow.toggleOnline();
            EXPECT_FALSE (flow.isOnline());
            EXPECT_EQ (flow.titleAfterOfflineKey(), c.title);
            flow.toggleOnline();
            EXPECT_EQ (flow.titleAfterOfflineKey(), juce::String (c.title).upToLastOccurrenceOf (" [M]", false, false));
        }
    }

    TEST_F (WizardFlowTest, KeysAndConnectSetTheModes)
    {
        modes.stopRequested = true;
        flow.toggleRepeat();
        EXPECT_TRUE (modes.repeat);
        EXPECT_FALSE (modes.stopRequested);

        flow.requestStop();
        EXPECT_FALSE (modes.repeat);
        EXPECT_TRUE (modes.stopRequested);

        flow.toggleAutomatic();
        EXPECT_TRUE (modes.automatic);
        EXPECT_FALSE (flow.announcesSuccess());

        // The offline key lasts until the next Connect, which also clears a stop request.
        flow.toggleOnline();
        flow.startConnect();
        EXPECT_TRUE (flow.isOnline());
        EXPECT_FALSE (modes.stopRequested);

        WizardModeFlags offlineModes;
        WizardFlow offline (offlineModes, false);
        offline.toggleOnline();
        offline.startConnect();
        EXPECT_FALSE (offline.isOnline());
    }

    //==============================================================================
    // The device search at Connect, with looks that find a port from a given look on.
    class DeviceSearch : public WizardFlowTest
    {
    protected:
        bool search (int firstLookThatFinds = 0)
        {
            return flow.searchForDevices ([this, firstLookThatFinds]
                                          {
                                              ++looks;
                                              return firstLookThatFinds > 0 && looks >= firstLookThatFinds
                                                         ? juce::StringArray ("Tarvik Zelvix MIDI")
                                                         : juce::StringArray();
                                          },
                                          [this] (int wait)
                                          {
                                              waits.add (WizardFlow::searchWaitSuffix (wait));

                                              if (onWait)
                                                  onWait();
                                          });
        }

        int looks = 0;
        juce::StringArray waits;
        std::function<void()> onWait;
    };

    TEST_F (DeviceSearch, ADevicePresentIsFoundAtTheFirstLook)
    {
        EXPECT_TRUE (search (1));
        EXPECT_EQ (looks, 1);
        EXPECT_TRUE (waits.isEmpty());
    }

    TEST_F (DeviceSearch, AMissingDeviceIsWaitedForFiveTimesThenLookedForOnceMore)
    {
        EXPECT_FALSE (search());
        EXPECT_EQ (looks, 7);
        EXPECT_EQ (waits, juce::StringArray ({ "(1)", "(2)", "(3)", "(4)", "(5)" }));
    }

    TEST_F (DeviceSearch, ADeviceThatAppearsEndsTheWaits)
    {
        EXPECT_TRUE (search (3));
        EXPECT_EQ (looks, 3);
        EXPECT_EQ (waits.size(), 2);

        // Found by the last look, after the fifth wait's own look.
        looks = 0;
        waits.clear();
        EXPECT_TRUE (search (7));
        EXPECT_EQ (looks, 7);
    }

    TEST_F (DeviceSearch, AutomaticModeSearchesThreeTimesUnlessTheWizardCloses)
    {
        modes.automatic = true;
        EXPECT_FALSE (search());
        EXPECT_EQ (looks, 21);
        EXPECT_EQ (waits.size(), 15);
        EXPECT_EQ (waits[14], "(5)");

        // The second search finds it.
        looks = 0;
        EXPECT_TRUE (search (10));
        EXPECT_EQ (looks, 10);

        // A close asked for during a search ends the searching with that search.
        looks = 0;
        onWait = [this] { flow.requestClose(); };
        EXPECT_FALSE (search());
        EXPECT_EQ (looks, 7);
    }

    //==============================================================================
    // What automatic mode starts once a step has ended.
    TEST_F (WizardFlowTest, AutomaticModeStartsTheNextStepAfterTheEndsThatAllowIt)
    {
        using S = WizardStep;
        using E = StepEnd;
        struct Case { S finished; E end; std::optional<S> next; };
        const Case cases[] = {
            { S::connect,        E::succeeded, S::erase },
            { S::connect,        E::fellShort, std::nullopt },      // an unknown device taken in all-ports mode
            { S::connect,        E::stopped,   std::nullopt },
            { S::erase,          E::succeeded, S::activate },
            { S::erase,          E::fellShort, std::nullopt },      // no upgrade port appeared
            { S::activate,       E::succeeded, S::obtainFirmware },
            { S::activate,       E::fellShort, S::obtainFirmware }, // refused or not opened
            { S::activate,       E::stopped,   std::nullopt },
            { S::obtainFirmware, E::succeeded, S::upgrade },
            { S::obtainFirmware, E::fellShort, S::upgrade },        // a failed download
            { S::obtainFirmware, E::stopped,   std::nullopt },      // a chooser cancelled, a file refused
            { S::upgrade,        E::succeeded, std::nullopt },      // repeat mode is off
        };

        for (const auto& c : cases)
        {
            modes.automatic = false;
            EXPECT_EQ (flow.nextStep (c.finished, c.end), std::nullopt) << (int) c.finished;
            modes.automatic = true;
            EXPECT_EQ (flow.nextStep (c.finished, c.end), c.next) << (int) c.finished << " " << (int) c.end;
        }

        // A stop request holds the upload back; the steps before it still follow one another.
        modes.stopRequested = true;
        EXPECT_EQ (flow.nextStep (S::obtainFirmware, E::succeeded), std::nullopt);
        EXPECT_EQ (flow.nextStep (S::connect, E::succeeded), S::erase);

        // Once the wizard is asked to close, nothing starts by itself.
        modes.stopRequested = false;
        flow.requestClose();

        for (const auto& c : cases)
            EXPECT_EQ (flow.nextStep (c.finished, c.end), std::nullopt) << (int) c.finished;
    }

    TEST_F (WizardFlowTest, RepeatModeConnectsAgainUntilTheTwentiethUpgrade)
    {
        modes.automatic = modes.repeat = true;

        // A failed upload counts nothing but is repeated as well.
        EXPECT_EQ (flow.nextStep (WizardStep::upgrade, StepEnd::fellShort), WizardStep::connect);

        for (int upgrades = 1; upgrades <= WizardModeFlags::repeatLimit; ++upgrades)
        {
            flow.setStep (WizardStep::upgrade);
            flow.setStep (WizardStep::none);
            EXPECT_EQ (modes.completedUpgrades, upgrades);

            const auto next = flow.nextStep (WizardStep::upgrade, StepEnd::succeeded);

            if (upgrades < WizardModeFlags::repeatLimit)
                EXPECT_EQ (next, WizardStep::connect) << upgrades;
            else
                EXPECT_EQ (next, std::nullopt);
        }

        // The sequence ends with the counter back at 0.
        EXPECT_EQ (modes.completedUpgrades, 0);

        modes.completedUpgrades = 5;
        modes.stopRequested = true;
        EXPECT_EQ (flow.nextStep (WizardStep::upgrade, StepEnd::succeeded), std::nullopt);
        EXPECT_EQ (modes.completedUpgrades, 5);
    }
}
