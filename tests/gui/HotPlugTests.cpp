// Both port choosers follow the ports while they are open: devices plugged in appear, devices
// pulled out go, and the user's choice stays while its port does.
#include "support/PanelHarness.h"
#include "support/WizardHarness.h"
#include "firmware/wizard/ui/DeviceSelectComponent.h"
#include "shell/MessageLoopWait.h"

namespace
{
    using EditorHotPlug = PanelHarness;
    const auto silent = [] (const juce::MidiMessage&) {};

    juce::StringArray itemsOf (juce::ComboBox& box)
    {
        juce::StringArray items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (box.getItemText (i));
        return items;
    }

    juce::DialogWindow* openDialogTitled (const juce::String& title)
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                if (w->getName() == title && w->isVisible())
                    return w;

        return nullptr;
    }

    // The lists are looked at once a second; a loaded machine may take longer. A wait for what
    // the next look brings ends as soon as it is there, or fails after this.
    constexpr int portLookLimitMs = 15000;

    // Steps taken in turn on the message loop while a modal dialog runs it: each step is asked
    // every few milliseconds and says when it is done. A step that is not done within the limit
    // is a failure, and `giveUp` then ends the dialog so that the test can report.
    class StepsWhileOpen : private juce::Timer
    {
    public:
        StepsWhileOpen (std::vector<std::function<bool()>> s, std::function<void()> g)
            : steps (std::move (s)), giveUp (std::move (g))
        {
            startTimer (10);
        }

        ~StepsWhileOpen() override   { stopTimer(); }

        size_t stepsDone() const     { return next; }

    private:
        void timerCallback() override
        {
            if (next >= steps.size())
            {
                stopTimer();
                return;
            }

            if (steps[next]())
            {
                ++next;
                stepStart = juce::Time::getMillisecondCounter();
            }
            else if (juce::Time::getMillisecondCounter() - stepStart > (juce::uint32) portLookLimitMs)
            {
                ADD_FAILURE() << "step " << next + 1 << " was not done within " << portLookLimitMs << " ms";
                next = steps.size();
                giveUp();
            }
        }

        std::vector<std::function<bool()>> steps;
        std::function<void()> giveUp;
        size_t next = 0;
        juce::uint32 stepStart = juce::Time::getMillisecondCounter();
    };

    // The program's own Connect dialog, run modally; ports come and go while it is open, and
    // nothing but its own once-a-second look brings them into the list.
    TEST_F (EditorHotPlug, TheConnectDialogFollowsThePortsWhileOpen)
    {
        build (Protocol::mackie);
        PanelDialogs real;
        DeviceSelectComponent content;
        juce::StringArray afterPlugging, afterUnplugging;
        juce::String choiceAfterPlugging, choiceAfterUnplugging;
        bool wasOpen = false;
        int zelvix = 0, orvaneB = 0;

        const juce::StringArray plugged { "Tarvik Zelvix MIDI", "Orvane B" }, replugged { "Orvane B", "Orvane C" };

        StepsWhileOpen steps ({
            [&]
            {
                if (openDialogTitled ("Select your device to connect") == nullptr)
                    return false;

                wasOpen = true;
                EXPECT_EQ (content.getDeviceList().getNumItems(), 0);
                ports().addOutputPort ("Some Synth", silent);
                zelvix = ports().addOutputPort ("Tarvik Zelvix MIDI", silent);
                orvaneB = ports().addOutputPort ("Orvane B", silent);
                return true;
            },
            [&]
            {
                afterPlugging = itemsOf (content.getDeviceList());
                choiceAfterPlugging = content.selectedDeviceName;

                if (afterPlugging != plugged)
                    return false;

                // The user picks the second; then the first goes and a third comes.
                content.getDeviceList().setSelectedItemIndex (1, juce::sendNotificationSync);
                ports().removePort (zelvix);
                ports().addOutputPort ("Orvane C", silent);
                return true;
            },
            [&]
            {
                afterUnplugging = itemsOf (content.getDeviceList());
                choiceAfterUnplugging = content.getDeviceList().getText();

                if (afterUnplugging != replugged)
                    return false;

                content.getSelectButton().triggerClick();
                return true;
            } },
            [&] { content.getSelectButton().triggerClick(); });

        EXPECT_EQ (real.runDeviceDialog (content, *panel), 1);
        EXPECT_TRUE (wasOpen);
        EXPECT_EQ (afterPlugging, plugged);
        EXPECT_EQ (choiceAfterPlugging, "Tarvik Zelvix MIDI") << "a first device is chosen as when the dialog opens";
        EXPECT_EQ (afterUnplugging, replugged);
        EXPECT_EQ (choiceAfterUnplugging, "Orvane B") << "the choice stays while its port does";
        EXPECT_EQ (content.selectedDeviceName, "Orvane B");

        // The chosen port pulled out: the first listed is chosen, and with no port at all, none.
        ports().removePort (orvaneB);
        EXPECT_TRUE (content.refreshDeviceList());
        EXPECT_EQ (itemsOf (content.getDeviceList()), juce::StringArray ({ "Orvane C" }));
        EXPECT_EQ (content.selectedDeviceName, "Orvane C");
        EXPECT_FALSE (content.refreshDeviceList()) << "an unchanged list is left alone";
    }

    TEST_F (EditorHotPlug, AnEmptiedListChoosesNothing)
    {
        const auto id = ports().addOutputPort ("Tarvik Zelvix MIDI", silent);
        DeviceSelectComponent content;
        EXPECT_EQ (content.selectedDeviceName, "Tarvik Zelvix MIDI");

        ports().removePort (id);
        EXPECT_TRUE (content.refreshDeviceList());
        EXPECT_EQ (content.getDeviceList().getNumItems(), 0);
        EXPECT_EQ (content.selectedDeviceName, "");
        EXPECT_EQ (content.getDeviceList().getText(), "");
    }

    class WizardHotPlug : public wizardtest::WizardTest {};

    // The wizard's chooser for the upgrade port: the device switching into upgrade mode after the
    // chooser opened appears and is chosen by the preselection rule; a choice of the user's own
    // stays while its port does.
    TEST_F (WizardHotPlug, ThePortChooserFollowsThePortsWhileOpen)
    {
        ports->addOutputPort ("Tarvik Zelvix MIDI", silent);
        const auto upgrade = ports->addOutputPort ("Tarvik firmware upgrade", silent);

        tarvik::DeviceSelectComponent chooser (tarvik::upgradePortName);
        auto& box = chooser.getComboBox();
        ASSERT_EQ (chooser.getSelectedName(), "Tarvik firmware upgrade");

        // Its own look, about a second later.
        ports->addOutputPort ("Other MIDI", silent);
        const juce::StringArray plugged { "Tarvik Zelvix MIDI", "Tarvik firmware upgrade", "Other MIDI" };
        messageloop::runUntil ([&] { return itemsOf (box) == plugged; }, portLookLimitMs, 10);
        EXPECT_EQ (itemsOf (box), plugged);
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik firmware upgrade");

        // The upgrade port goes: the first item; it comes back under a new position: chosen again.
        ports->removePort (upgrade);
        EXPECT_TRUE (chooser.refreshPortList());
        EXPECT_EQ (chooser.getSelectedName(), "Tarvik Zelvix MIDI");
        EXPECT_EQ (box.getSelectedItemIndex(), 0);

        ports->addOutputPort ("Tarvik firmware upgrade", silent);
        box.setSelectedItemIndex (1, juce::sendNotificationSync);   // the user's own choice: Other MIDI
        EXPECT_TRUE (chooser.refreshPortList());
        EXPECT_EQ (chooser.getSelectedName(), "Other MIDI");
        EXPECT_TRUE (dialogs.boxes.empty());
    }
}
