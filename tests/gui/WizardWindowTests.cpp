// The wizard in its real modal dialog window on a display (Xvfb in the test command): closing
// it in the middle of an upload, closing it between steps, its title and its chooser's dialog.
#include "support/WizardHarness.h"
#include "firmware/wizard/ui/FirmwareUpgradeWizard.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include "support/Settle.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    // Counted as an application, JUCE installs its X error handler, without which a window put
    // on an X server with no window manager (Xvfb) can end the process on a harmless BadAtom.
    // Set before main, so before JUCE first talks to the display.
    [[maybe_unused]] const bool countedAsApplication = []
    {
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
        return true;
    }();

    FirmwareUpgradeWindow* openWizardWindow()
    {
        for (int i = juce::Component::getNumCurrentlyModalComponents(); --i >= 0;)
            if (auto* w = dynamic_cast<FirmwareUpgradeWindow*> (juce::Component::getCurrentlyModalComponent (i)))
                return w;

        return nullptr;
    }

    class WizardWindow : public WizardTest
    {
    protected:
        void SetUp() override
        {
            WizardTest::SetUp();

            if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
                GTEST_SKIP() << "needs a display (the test command runs the suite under Xvfb)";
        }

        // Lets the window that ended its modal state be deleted.
        void letTheEndedWindowGo()
        {
            eventually ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
            settle (20);
        }
    };

    TEST_F (WizardWindow, ClosingDuringAnUploadWaitsUntilTheUploadHasEnded)
    {
        plugZelvix();
        const auto image = writeImage (40 * 512 + 100);
        dialogs.defaultFile = image;

        // A second device of the range, already in upgrade mode: the reset on close must reach it.
        std::unique_ptr<simulator::SimulatedUpgradeDevice> waiting;

        int nextStep = 0;
        bool closedDuringInstall = false, stillOpenAfterClose = false;
        double progressAtClose = 0;
        // Generous: under Wine on a busy machine the paced upload alone can take a minute.
        const auto deadline = juce::Time::getMillisecondCounter() + 240000;
        juce::Component::SafePointer<FirmwareUpgradeWindow> seenWindow;
        Ticker driver;
        driver.tick = [&]
        {
            auto* window = openWizardWindow();

            if (window == nullptr || juce::Component::getCurrentlyModalComponent() != window)
                return;

            seenWindow = window;
            auto& shown = window->getWizard();

            // A step that went wrong must not leave the test waiting for ever.
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                ADD_FAILURE() << "the steps did not reach the upload";
                window->closeButtonPressed();
                return;
            }

            if (nextStep < 5 && ! shown.isStepRunning() && shown.getStep() == nextStep - 1)
            {
                shown.getStepButton (nextStep++).triggerClick();
                return;
            }

            if (nextStep == 5 && shown.getStatusLabel().getText() == "Installing..."
                && shown.getProgress() > 0.82 && ! closedDuringInstall)
            {
                progressAtClose = shown.getProgress();
                waiting = std::make_unique<simulator::SimulatedUpgradeDevice> (*ports, ProductId (26));
                window->closeButtonPressed();
                closedDuringInstall = true;
                stillOpenAfterClose = window->isCurrentlyModal (false) && shown.isStepRunning();
            }
        };

        // The window is live while a step runs, so the driver's clicks arrive from inside the
        // modal loop, as a user's would.
        driver.startTimer (1);
        const auto result = runWizardDialogModal (wizards, ProductId (179), nullptr, false, false);
        driver.stopTimer();
        EXPECT_TRUE (eventually ([&] { return seenWindow == nullptr; }));

        EXPECT_EQ (result, 0);
        EXPECT_TRUE (closedDuringInstall);
        EXPECT_TRUE (stillOpenAfterClose);
        EXPECT_LT (progressAtClose, 1.0);

        // The upload ran to its end: the device holds the whole image, and was told so.
        EXPECT_TRUE (deviceHolds (image));
        EXPECT_GE (upgradeMode->bootLoader().resetsReceived(), 1);
        // The close request was told why the window stayed, then the upload ended well.
        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade");
        EXPECT_TRUE (dialogs.boxes[0].text.startsWith ("The firmware upgrade cannot be interrupted")) << dialogs.boxes[0].text;
        EXPECT_TRUE (dialogs.boxes[0].text.contains ("About ")) << dialogs.boxes[0].text;
        EXPECT_EQ (dialogs.boxes[1].title, "Firmware Upgrade Success");

        // The window is gone, and the reset frame went out when it went. The ports deliver on a
        // thread of their own: on a loaded machine the frame may still be on its way.
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
        ASSERT_NE (waiting, nullptr);
        EXPECT_TRUE (eventually ([&] { return waiting->resetsReceived() >= 1; }));
        EXPECT_EQ (waiting->resetsReceived(), 1) << waiting->framesRejected() << " rejected; " << waiting->connectsReceived();
    }

    TEST_F (WizardWindow, ClosingBetweenStepsClosesAtOnce)
    {
        plugZelvix();
        bool closed = false;
        juce::String titleSeen;
        Ticker driver;
        driver.tick = [&]
        {
            auto* window = openWizardWindow();

            if (window == nullptr || closed)
                return;

            titleSeen = window->getName();
            EXPECT_FALSE (window->isResizable());
            EXPECT_TRUE (window->isUsingNativeTitleBar());
            EXPECT_EQ (window->getContentComponent()->getWidth(), 514);

            // Escape does not close it.
            window->getWizard().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            window->closeButtonPressed();
            closed = true;
        };

        driver.startTimer (1);
        EXPECT_EQ (runWizardDialogModal (wizards, ProductId (179), nullptr, true, true), 0);
        driver.stopTimer();
        letTheEndedWindowGo();

        EXPECT_TRUE (closed);
        EXPECT_EQ (titleSeen, "Firmware Upgrade");
        EXPECT_EQ (dialogs.confirmations.size(), 1);
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    }

    TEST_F (WizardWindow, ACloseDuringTheDeviceSearchAsksNothingMore)
    {
        // No device: Connect waits five times; the close comes during the waits.
        wizards.timing.steps.deviceSearchMs = 100;
        bool clicked = false, closed = false;
        Ticker driver;
        driver.tick = [&]
        {
            auto* window = openWizardWindow();

            if (window == nullptr)
                return;

            if (! clicked)
            {
                window->getWizard().getStepButton (0).triggerClick();
                clicked = true;
            }
            else if (! closed && window->getWizard().getTitleText().contains ("("))
            {
                window->closeButtonPressed();
                closed = true;
            }
        };

        driver.startTimer (1);
        EXPECT_EQ (runWizardDialogModal (wizards, ProductId (179), nullptr, false, false), 0);
        driver.stopTimer();
        letTheEndedWindowGo();

        EXPECT_TRUE (closed);
        EXPECT_TRUE (dialogs.choosers.empty());
    }

    TEST_F (WizardWindow, TheTitleOfTheWindowFollowsTheSteps)
    {
        plugZelvix();
        FirmwareUpgradeWindow window (std::make_unique<FirmwareUpgradeComponent> (wizards, ProductId (179), true), nullptr);
        window.setVisible (true);
        window.getWizard().connect();
        EXPECT_EQ (window.getName(), "Firmware Upgrade: Zelvix");
        window.getWizard().keyPressed (juce::KeyPress ('o'));
        EXPECT_EQ (window.getName(), "Firmware Upgrade [M]");
    }

    TEST_F (WizardWindow, TheRealChooserDialogEndsWithItsChooser)
    {
        ports->addOutputPort ("Tarvik Zelvix MIDI", [] (const juce::MidiMessage&) {});
        WizardDialogs real;

        // OK in the chooser ends its dialog with 1; the chooser stays the caller's.
        tarvik::DeviceSelectComponent chooser;
        juce::String title;
        Ticker answer;
        answer.tick = [&]
        {
            if (auto* dialog = chooser.findParentComponentOfClass<juce::DialogWindow>(); dialog != nullptr && dialog->isCurrentlyModal())
            {
                title = dialog->getName();
                EXPECT_TRUE (dialog->isUsingNativeTitleBar());
                EXPECT_FALSE (dialog->isResizable());
                chooser.getOkButton().triggerClick();
                answer.stopTimer();
            }
        };
        answer.startTimer (1);
        EXPECT_EQ (real.runChooser (chooser, "Choose Your Tarvik Device", nullptr), 1);
        EXPECT_EQ (title, "Choose Your Tarvik Device");
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik Zelvix MIDI");
        letTheEndedWindowGo();

        // Escape closes it with 0.
        tarvik::DeviceSelectComponent escaped;
        Ticker escape;
        escape.tick = [&]
        {
            if (auto* dialog = escaped.findParentComponentOfClass<juce::DialogWindow>(); dialog != nullptr && dialog->isCurrentlyModal())
            {
                static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                escape.stopTimer();
            }
        };
        escape.startTimer (1);
        EXPECT_EQ (real.runChooser (escaped, "Choose Your Tarvik Device", nullptr), 0);
        letTheEndedWindowGo();
        EXPECT_EQ (escaped.getParentComponent(), nullptr);
    }
}
