// The wizard's two choosers as built: their items, the preselection and its warning, what their
// OK takes, and automatic mode's own OK.
#include "support/WizardHarness.h"
#include "firmware/wizard/ui/FirmwareSelectComponent.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    // Builds the port chooser and the release chooser directly, with no wizard around them, and
    // checks what they offer and what they hand back. Each port test first adds fake output ports
    // and then constructs the chooser, because construction already fills the list, picks an entry
    // and, when the wanted port cannot be told, raises the warning. OK and Cancel are then pressed
    // in code: a finished chooser holds 1 for OK and 0 for Cancel, while a refused OK leaves it
    // unfinished. The waits inside a chooser run the message loop, so queued messages can reach it
    // in the middle of a call.
    class WizardChooser : public WizardTest {};

    TEST_F (WizardChooser, DeviceChooserListsOutputsOnceWithoutSystemPorts)
    {
        const auto silent = [] (const juce::MidiMessage&) {};
        // Five ports leave two items. The empty name and the system synth are dropped, and the
        // second exact "Tarvik Zelvix MIDI" is a duplicate; the lower-case spelling stays because
        // names are compared with case.
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        ports->addOutputPort ("", silent);
        ports->addOutputPort ("Microsoft GS Wavetable Synth", silent);
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        ports->addOutputPort ("tarvik zelvix midi", silent);

        tarvik::DeviceSelectComponent chooser;
        EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
        EXPECT_EQ (chooser.getWidth(), 300);
        EXPECT_EQ (chooser.getHeight(), 200);
        auto& box = chooser.getComboBox();
        ASSERT_EQ (box.getNumItems(), 2);
        EXPECT_EQ (box.getItemText (0), "Tarvik Zelvix MIDI");
        EXPECT_EQ (box.getItemText (1), "tarvik zelvix midi");
        // Ids run one ahead of the index, since a JUCE combo box keeps id 0 for "nothing
        // selected".
        EXPECT_EQ (box.getItemId (1), 2);
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik Zelvix MIDI");

        box.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (chooser.getSelectedName(), "tarvik zelvix midi");
        pressOk (chooser);
        EXPECT_EQ (chooser.getResult(), 1);
        // No preferred name was given, so there is no target to miss and no warning.
        EXPECT_TRUE (dialogs.boxes.empty());

        // Layout, shared with the version chooser.
        EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
        // The two buttons sit flush in the bottom right corner of the 300 by 200 chooser: Cancel
        // ends at 200 + 100 = 300 and 170 + 30 = 200, with OK directly to its left.
        EXPECT_EQ (chooser.getCancelButton().getBounds(), juce::Rectangle<int> (200, 170, 100, 30));
        EXPECT_EQ (chooser.getOkButton().getBounds(), juce::Rectangle<int> (100, 170, 100, 30));
    }

    TEST_F (WizardChooser, DeviceChooserWithAPreferredNameTakesOnlyAnUpgradePort)
    {
        const auto silent = [] (const juce::MidiMessage&) {};
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        ports->addOutputPort ("Tarvik firmware upgrade", silent);

        tarvik::DeviceSelectComponent chooser (upgradePortName);
        // The match with the preferred name decides the preselection, not the order of the ports:
        // the upgrade port was added second.
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik firmware upgrade");
        EXPECT_TRUE (dialogs.boxes.empty());

        chooser.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
        // A refused OK must leave the chooser open and usable, so that the same object can still
        // be finished with another entry below.
        pressOk (chooser);
        EXPECT_FALSE (chooser.hasFinished());
        chooser.getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);
        pressOk (chooser);
        EXPECT_EQ (chooser.getResult(), 1);
    }

    // Return on the list is OK: it takes the shown port when OK would, and does nothing when OK
    // would not (an ordinary port where the upgrade port is wanted).
    TEST_F (WizardChooser, ReturnOnTheListIsOk)
    {
        const auto silent = [] (const juce::MidiMessage&) {};
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        ports->addOutputPort ("Tarvik firmware upgrade", silent);
        const juce::KeyPress returnKey (juce::KeyPress::returnKey);

        tarvik::DeviceSelectComponent chooser (upgradePortName);
        auto& box = chooser.getComboBox();
        box.setSelectedItemIndex (0, juce::sendNotificationSync);
        // The key counts as handled even when OK refuses the port. Passed on to the JUCE combo
        // box, Return would open its popup, which the check on the popup rules out.
        EXPECT_TRUE (box.keyPressed (returnKey));
        EXPECT_FALSE (chooser.hasFinished());
        EXPECT_FALSE (box.isPopupActive());

        box.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_TRUE (box.keyPressed (returnKey));
        EXPECT_EQ (chooser.getResult(), 1);
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik firmware upgrade");

        // Without a preferred name there is nothing to refuse, so Return takes the ordinary port
        // that was turned down above.
        tarvik::DeviceSelectComponent anyPort;
        anyPort.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
        EXPECT_TRUE (anyPort.getComboBox().keyPressed (returnKey));
        EXPECT_EQ (anyPort.getResult(), 1);
        EXPECT_EQ (anyPort.getSelectedName(), "Tarvik Zelvix MIDI");
    }

    TEST_F (WizardChooser, DeviceChooserWarnsWhenItCannotTellTheTarget)
    {
        const auto silent = [] (const juce::MidiMessage&) {};
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        ports->addOutputPort ("Tarvik firmware upgrade", silent);
        ports->addOutputPort ("Tarvik firmware upgrade", silent);   // two devices in upgrade mode

        // Two matches are as good as none: the chooser does not guess between them but warns and
        // falls back to the first entry. The second argument asks for automatic mode, the third
        // sets the length of its pause.
        tarvik::DeviceSelectComponent chooser (upgradePortName, true, wizards.timing.steps.chooserPauseMs);
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::NoIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "");
        EXPECT_EQ (dialogs.boxes[0].text, "Warning: Cannot find target unit!");
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik Zelvix MIDI");

        // After the warning even automatic mode waits for the user.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // The loop has to run before this check. An automatic press arrives as a later event, so
        // without the 20 ms the chooser would look unfinished even if a press were on its way.
        EXPECT_FALSE (chooser.hasFinished());

        pressCancel (chooser);
        EXPECT_TRUE (chooser.hasFinished());
        EXPECT_EQ (chooser.getResult(), 0);
    }

    TEST_F (WizardChooser, DeviceChooserKeepsTheMessageLoopRunningWhileItWaits)
    {
        // A message waiting when a wait begins is delivered during it: the windows stay live
        // while the chooser looks for a port that is not there, and while its Cancel pauses.
        constexpr int pauseMs = 20;
        // Queues a message, runs the wait, and tells whether the message was handled before the
        // wait returned. That can only be true if the wait ran the message loop itself.
        const auto deliveredDuring = [] (const std::function<void()>& wait)
        {
            // Shared with the callback because a wait that does not run the loop returns first;
            // the message would then write to the flag after this function has ended.
            auto delivered = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([delivered] { *delivered = true; });
            wait();
            return *delivered;
        };

        ports->addOutputPort ("Tarvik Zelvix MIDI", [] (const juce::MidiMessage&) {});
        std::unique_ptr<tarvik::DeviceSelectComponent> chooser;
        // The constructor itself is the wait under test: no port matches the preferred name, so it
        // pauses before it gives the warning counted below.
        EXPECT_TRUE (deliveredDuring ([&] { chooser = std::make_unique<tarvik::DeviceSelectComponent> (upgradePortName, false, pauseMs); }));
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_TRUE (deliveredDuring ([&] { pressCancel (*chooser); }));
        EXPECT_EQ (chooser->getResult(), 0);

        // A click on OK while Cancel pauses changes nothing: Cancel ends the chooser.
        tarvik::DeviceSelectComponent second ({}, false, pauseMs);
        auto okPressed = std::make_shared<bool> (false);
        // Queued before Cancel is pressed, so it runs inside Cancel's pause. The safe pointer
        // covers a late delivery, when the chooser may already be destroyed.
        juce::MessageManager::callAsync ([okPressed, safe = juce::Component::SafePointer<tarvik::DeviceSelectComponent> (&second)]
        {
            if (safe != nullptr)
                pressOk (*safe);

            *okPressed = true;
        });
        pressCancel (second);
        // Shows that OK really was pressed during the pause; without this the result of 0 below
        // would prove nothing.
        EXPECT_TRUE (*okPressed);
        EXPECT_TRUE (second.hasFinished());
        EXPECT_EQ (second.getResult(), 0);
    }

    TEST_F (WizardChooser, VersionChooserListsTheReleasesAndGivesTheFileAddress)
    {
        auto catalogue = juce::ValueTree::fromXml ("<firmwares>"
                                                   "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"fw/zelvix_v1.05.bin\"/>"
                                                   "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.04\" fw=\"fw/zelvix_v1.04.bin\"/>"
                                                   "</firmwares>");
        FirmwareSelectComponent chooser (catalogue, "https://127.0.0.1:8443/");
        EXPECT_EQ (chooser.getName(), "DeviceSelectComponent");
        auto& box = chooser.getComboBox();
        ASSERT_EQ (box.getNumItems(), 2);
        EXPECT_EQ (box.getItemText (0), "Zelvix V1.05");
        EXPECT_EQ (box.getItemText (1), "Zelvix V1.04");
        EXPECT_EQ (box.getItemId (1), 2);
        // The address is the server base followed directly by the fw attribute of the selected
        // release, so the base has to bring its own closing slash.
        EXPECT_EQ (chooser.getSelectedFirmwareUrl().toString (false), "https://127.0.0.1:8443/fw/zelvix_v1.05.bin");

        // Its own copy: the wizard's tree may change while the chooser is open.
        catalogue.removeAllChildren (nullptr);
        box.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (chooser.getSelectedFirmwareUrl().toString (false), "https://127.0.0.1:8443/fw/zelvix_v1.04.bin");
        // Index -1 clears the selection. The address is then empty, not the bare server base.
        box.setSelectedItemIndex (-1, juce::sendNotificationSync);
        EXPECT_TRUE (chooser.getSelectedFirmwareUrl().isEmpty());

        // Still nothing is selected, and OK is taken all the same: a result of 1 does not by
        // itself promise an address.
        pressOk (chooser);
        EXPECT_EQ (chooser.getResult(), 1);

        FirmwareSelectComponent cancelled (catalogue);
        pressCancel (cancelled);
        EXPECT_TRUE (cancelled.hasFinished());
        EXPECT_EQ (cancelled.getResult(), 0);
    }

    TEST_F (WizardChooser, AutomaticChoosersPressTheirOwnOk)
    {
        ports->addOutputPort ("Tarvik Zelvix MIDI", [] (const juce::MidiMessage&) {});
        // The empty name accepts any port, and the flag makes the chooser press OK for itself;
        // nothing in this test presses a button.
        tarvik::DeviceSelectComponent chooser ({}, true);
        EXPECT_TRUE (chooser.pressesOkItself());
        EXPECT_FALSE (chooser.hasFinished());   // the press lands once the dialog's loop runs
        EXPECT_TRUE (eventually ([&] { return chooser.hasFinished(); }));
        EXPECT_EQ (chooser.getResult(), 1);

        const auto catalogue = juce::ValueTree::fromXml ("<f><firmware pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"a.bin\"/></f>");
        // Here the automatic flag comes after the server base, so the base has to be spelled out
        // to reach it.
        FirmwareSelectComponent versions (catalogue, firmwareServerBase(), true);
        EXPECT_TRUE (eventually ([&] { return versions.hasFinished(); }));
        EXPECT_EQ (versions.getResult(), 1);
    }
}
