#pragma once

// Builds the firmware upgrade wizard on the virtual port system with a simulated Zelvix that
// knows its upgrade mode, with every wait shortened, and answers the wizard's dialogs through
// its seam (WizardDialogs): choosers, the file chooser, the opening warning and the boxes.
#include "firmware/wizard/ui/ChooserComponent.h"
#include "firmware/wizard/ui/DeviceSelectComponent.h"
#include "firmware/wizard/ui/FirmwareUpgradeComponent.h"
#include "firmware/wizard/ui/WizardDialogs.h"
#include "simulator/SimulatedUpgradeMode.h"
#include "simulator/SimulatedZelvix.h"
#include "support/FirmwareTestSupport.h"
#include "support/TempFolder.h"
#include "support/VirtualPortsFixture.h"
#include <gtest/gtest.h>
#include <deque>
#include <functional>

namespace wizardtest
{
    struct Box
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    // One opening of a chooser: its dialog's title, its items and what was preselected.
    struct ChooserSeen
    {
        juce::String title;
        juce::StringArray items;
        juce::String preselected;
        int result = 0;
    };

    using ChooserAnswer = std::function<void (tarvik::ChooserComponent&)>;

    // Ways to answer a chooser, as a user would with its combo box and buttons.
    inline void pressOk (tarvik::ChooserComponent& c)      { c.buttonClicked (&c.getOkButton()); }
    inline void pressCancel (tarvik::ChooserComponent& c)  { c.buttonClicked (&c.getCancelButton()); }

    inline ChooserAnswer choose (const juce::String& itemText)
    {
        return [itemText] (tarvik::ChooserComponent& c)
        {
            auto& box = c.getComboBox();

            for (int i = 0; i < box.getNumItems(); ++i)
                if (box.getItemText (i) == itemText)
                    box.setSelectedItemIndex (i, juce::sendNotificationSync);

            pressOk (c);
        };
    }

    class TestDialogs : public tarvik::WizardDialogs
    {
    public:
        bool confirmAnswer = true;
        juce::StringArray confirmations;          // title + "|" + text of each opening warning
        std::vector<Box> boxes;
        std::vector<ChooserSeen> choosers;
        juce::StringArray fileChooserTitles;

        // Answers for the next choosers, in turn; with none queued, OK on what is preselected.
        std::deque<ChooserAnswer> chooserAnswers;

        // Answers for the next file choices, in turn; with none queued, `defaultFile` (nothing
        // means cancelled).
        std::deque<std::optional<juce::File>> fileAnswers;
        std::optional<juce::File> defaultFile;

        // Run while a chooser or the file chooser is open, before it is answered (e.g. to
        // press a key or click a button meanwhile).
        std::function<void()> whileChooserOpen, whileFileChooserOpen;

        bool confirm (const juce::String& title, const juce::String& text) override
        {
            confirmations.add (title + "|" + text);
            return confirmAnswer;
        }

        int runChooser (tarvik::ChooserComponent& chooser, const juce::String& title, juce::Component*) override
        {
            ChooserSeen seen;
            seen.title = title;
            auto& box = chooser.getComboBox();

            for (int i = 0; i < box.getNumItems(); ++i)
                seen.items.add (box.getItemText (i));

            seen.preselected = box.getText();

            if (whileChooserOpen)
                whileChooserOpen();

            if (chooser.pressesOkItself())
            {
                // An automatic chooser presses its own OK once the dialog's loop runs.
                for (int i = 0; i < 2000 && ! chooser.hasFinished(); ++i)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }
            else if (! chooserAnswers.empty())
            {
                auto answer = chooserAnswers.front();
                chooserAnswers.pop_front();
                answer (chooser);
            }
            else
            {
                pressOk (chooser);
            }

            // A chooser that never ended was closed with its window's close button.
            seen.result = chooser.hasFinished() ? chooser.getResult() : 0;
            choosers.push_back (seen);
            return seen.result;
        }

        std::optional<juce::File> chooseFile (const juce::String& title, const juce::File&, const juce::String& pattern) override
        {
            fileChooserTitles.add (title + "|" + pattern);

            if (whileFileChooserOpen)
                whileFileChooserOpen();

            if (fileAnswers.empty())
                return defaultFile;

            auto answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        }

        void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override
        {
            boxes.push_back ({ icon, title, text });
        }
    };

    // Installs a TestDialogs as the wizard's dialogs for as long as it lives, and puts the
    // previous ones back. For tests that open the wizard from elsewhere (the editor's panel):
    //     wizardtest::ScopedTestDialogs wizardDialogs;
    //     wizardDialogs->confirmAnswer = false;    // Cancel on the opening warning
    class ScopedTestDialogs
    {
    public:
        ScopedTestDialogs()
        {
            auto owned = std::make_unique<TestDialogs>();
            dialogs = owned.get();
            previous = tarvik::installWizardDialogs (std::move (owned));
        }

        ~ScopedTestDialogs()                 { tarvik::installWizardDialogs (std::move (previous)); }

        TestDialogs* operator->() noexcept   { return dialogs; }
        TestDialogs& operator*() noexcept    { return *dialogs; }

    private:
        TestDialogs* dialogs = nullptr;
        std::unique_ptr<tarvik::WizardDialogs> previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedTestDialogs)
    };

    // Calls `tick` from a timer, from whichever message loop runs (a modal one, or a step's
    // waits inside it).
    struct Ticker : juce::Timer
    {
        std::function<void()> tick;
        void timerCallback() override { tick(); }
    };

    // The fixture: ports, the device, the dialogs, and the wizards' modes as a fresh program has them.
    class WizardTest : public ::testing::Test
    {
    protected:
        static constexpr int switchDelayMs = 20;

        void SetUp() override
        {
            previousPorts = midiports::install (ports);
            wizards.timing = firmwaretest::quickUpgradeTiming (ports);
            ASSERT_TRUE (folder.isDirectory());
        }

        void TearDown() override
        {
            wizard.reset();
            upgradeMode.reset();
            device.reset();
            midiports::install (previousPorts);
        }

        // A Zelvix on its ordinary port, able to switch into upgrade mode.
        void plugZelvix (const juce::String& portName = simulator::SimulatedZelvix::defaultPortName)
        {
            device = std::make_unique<simulator::SimulatedZelvix> (*ports, 179, portName);
            upgradeMode = std::make_unique<simulator::SimulatedUpgradeMode> (*device, switchDelayMs);
        }

        tarvik::FirmwareUpgradeComponent& makeWizard (bool online = false)
        {
            wizard = std::make_unique<tarvik::FirmwareUpgradeComponent> (wizards, tarvik::ProductId (179), online);
            return *wizard;
        }

        // An image of `size` bytes under a name that fits the Zelvix.
        juce::File writeImage (size_t size, const juce::String& name = "zelvix_v1.06.bin", juce::int64 seed = 179)
        {
            juce::MemoryBlock image (size);
            juce::Random random (seed);

            for (size_t i = 0; i < size; ++i)
                image[i] = (char) random.nextInt (256);

            auto file = folder.getChildFile (name);
            EXPECT_TRUE (file.replaceWithData (image.getData(), image.getSize()));
            return file;
        }

        // The device's flash holds the file's bytes, then erased flash to the end of the block.
        ::testing::AssertionResult deviceHolds (const juce::File& file)
        {
            juce::MemoryBlock image;
            file.loadFileAsData (image);
            const auto flash = upgradeMode->bootLoader().storedImage();
            const auto blocks = (image.getSize() + 511) / 512;

            if (flash.size() != blocks * 512)
                return ::testing::AssertionFailure() << "flash holds " << flash.size() << " bytes";

            for (size_t i = 0; i < flash.size(); ++i)
                if (flash[i] != (i < image.getSize() ? (juce::uint8) image[i] : 0xFF))
                    return ::testing::AssertionFailure() << "flash differs at " << i;

            return ::testing::AssertionSuccess();
        }

        // A real click on a step button: its callback runs from the message loop.
        void click (int step)
        {
            auto& button = wizard->getStepButton (step);
            ASSERT_TRUE (button.isEnabled()) << "button " << step << " is disabled";
            button.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        // Which of the five step buttons are enabled, as a text such as "11100".
        juce::String enabledButtons()
        {
            juce::String text;

            for (int i = 0; i < tarvik::FirmwareUpgradeComponent::numSteps; ++i)
                text << (wizard->getStepButton (i).isEnabled() ? "1" : "0");

            return text;
        }

        // Waits (bounded) for a simulated device that changes state on its own thread.
        static bool eventually (const std::function<bool()>& condition)
        {
            for (int i = 0; i < 2000 && ! condition(); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

            return condition();
        }

        std::shared_ptr<midiports::VirtualMidiPorts> ports = std::make_shared<midiports::VirtualMidiPorts>();

        // What the test's wizards share, as a fresh program has it, with every wait shortened.
        tarvik::WizardSession wizards;
        ScopedTestDialogs scopedDialogs;
        TestDialogs& dialogs = *scopedDialogs;
        std::unique_ptr<simulator::SimulatedZelvix> device;
        std::unique_ptr<simulator::SimulatedUpgradeMode> upgradeMode;
        std::unique_ptr<tarvik::FirmwareUpgradeComponent> wizard;
        TempFolder scratch { "mapora-wizard-test" };
        const juce::File& folder = scratch.get();

    private:
        std::shared_ptr<midiports::PortSystem> previousPorts;
    };
}
