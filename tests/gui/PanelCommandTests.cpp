// The panel's commands as a user gives them: the keys, Connect, Send Data and the about box.
// Dialogs are answered through the panel's seam; the about box and one device dialog are real
// windows.
#include <gtest/gtest.h>
#include "editor/ui/AboutComponent.h"
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "simulator/SimulatedZelvix.h"
#include "support/PanelHarness.h"
#include "support/TempFolder.h"

namespace
{
    using PanelCommands = PanelHarness;

    // Finds a visible JUCE dialog window by its exact title, or returns null if there is none. The
    // tests use it both to reach a window and to prove that one has closed, so a window that still
    // exists but is hidden counts as closed.
    juce::DialogWindow* windowTitled (const juce::String& title)
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                if (w->getName() == title && w->isVisible())
                    return w;

        return nullptr;
    }


    TEST_F (PanelCommands, KeysWithAndWithoutModifiers)
    {
        build (Protocol::usrdefMcp);

        // S sends, whatever the modifiers; there is no port yet.
        press (juce::KeyPress ('s'));
        press (juce::KeyPress ('S', juce::ModifierKeys::shiftModifier, 'S'));
        press (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0));
        ASSERT_EQ (dialogs.warningTexts.size(), 3);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (dialogs.warningTitles[i], "Send Mapping");
            EXPECT_EQ (dialogs.warningTexts[i], "No device selected");
        }

        // R puts the current protocol's tables back to the factory's and shows them.
        click (panel->parts().surface.channelButton (0));
        const auto factory = model.getTables().userMcpTable[0];
        choose (panel->parts().lists.getNumberBox(), 9);
        ASSERT_FALSE (model.getTables().userMcpTable[0] == factory);
        press (juce::KeyPress ('r', juce::ModifierKeys::altModifier, 0));
        EXPECT_TRUE (model.getTables().userMcpTable[0] == factory);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), (int) factory[2]);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), (int) factory[2]);

        // T: two waits of 3 s, each followed by a box.
        press (juce::KeyPress ('T', juce::ModifierKeys::shiftModifier, 'T'));
        EXPECT_EQ (dialogs.pauses, juce::Array<int> ({ 3000, 3000 }));
        EXPECT_EQ (dialogs.modalMessages, juce::StringArray ({ "3s.", "next 3s." }));

        // U and the Firmware Upgrade button open the wizard; other keys do nothing at all.
        press (juce::KeyPress ('u'));
        click (panel->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade));
        EXPECT_EQ (dialogs.firmwareUpgrades, 2);
        for (auto key : { juce::KeyPress ('x'), juce::KeyPress ('1'), juce::KeyPress (juce::KeyPress::F2Key),
                          juce::KeyPress (juce::KeyPress::returnKey) })
            press (key);

        EXPECT_EQ (dialogs.warningTexts.size(), 3);
        EXPECT_EQ (dialogs.modalMessages.size(), 2);
        EXPECT_TRUE (dialogs.chooserTitles.isEmpty());
    }

    TEST_F (PanelCommands, ConnectListsExactlyTheAcceptedNames)
    {
        simulator::SimulatedZelvix zelvix (ports());
        const auto ignore = [] (const juce::MidiMessage&) {};
        for (auto name : { "Tarvik Zelvix MIDI", "Orvane Q+ MIDI 1", "ORVANE W", "tarvik usb midi", "Tarvik USB MIDI",
                           "Tarvik Audio", "Some Synth", "   ", "" })
            ports().addOutputPort (name, ignore);

        build (Protocol::mackie);
        model.setDeviceName ("kept");
        click (panel->parts().commandRow.buttonFor (EditorCommand::connect));
        EXPECT_EQ (dialogs.listedDevices, juce::StringArray ({ "Tarvik Zelvix MIDI", "Orvane Q+ MIDI 1", "ORVANE W",
                                                               "tarvik usb midi", "Tarvik USB MIDI" }));
        EXPECT_EQ (model.getDeviceName(), "kept") << "a cancelled dialog changes nothing";

        dialogs.answerDeviceDialog = [] (DeviceSelectComponent& content)
        {
            content.getDeviceList().setSelectedItemIndex (3, juce::sendNotificationSync);
            return 1;
        };
        click (panel->parts().commandRow.buttonFor (EditorCommand::connect));
        EXPECT_EQ (model.getDeviceName(), "tarvik usb midi");
    }

    TEST_F (PanelCommands, SendDataReachesTheSimulatedZelvix)
    {
        simulator::SimulatedZelvix zelvix (ports());
        build (Protocol::usrdefMcp);

        click (panel->parts().surface.channelButton (4));
        choose (panel->parts().lists.getTypeBox(), 1);      // CC
        choose (panel->parts().lists.getNumberBox(), 21);

        dialogs.answerDeviceDialog = [] (DeviceSelectComponent&) { return 1; };
        click (panel->parts().commandRow.buttonFor (EditorCommand::connect));
        ASSERT_EQ (model.getDeviceName(), "Tarvik Zelvix MIDI");

        click (panel->parts().commandRow.buttonFor (EditorCommand::sendData));
        ASSERT_EQ (dialogs.warningTexts, juce::StringArray ({ "Done!" }));
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Send Mapping" }));

        const auto programming = zelvix.getLastProgramming();
        ASSERT_TRUE (programming.has_value());
        const auto expected = mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(), zelvixProductId);
        EXPECT_EQ (programming->records, expected.controlRecords());
        EXPECT_EQ (programming->records[4][2], 21);
        EXPECT_TRUE (zelvix.getFaults().empty());
    }

    TEST_F (PanelCommands, SendWithoutAPortShowsTheModelsText)
    {
        build (Protocol::mackie);
        click (panel->parts().commandRow.buttonFor (EditorCommand::sendData));
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Send Mapping" }));
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ({ sendMapping (model).getErrorMessage() }));

        model.setDeviceName ("Tarvik Zelvix MIDI");   // chosen, but unplugged
        click (panel->parts().commandRow.buttonFor (EditorCommand::sendData));
        EXPECT_EQ (dialogs.warningTexts[1], "Tarvik Zelvix MIDI: device does not exist");
    }

    TEST_F (PanelCommands, AboutBoxOpensOnF1AndTheLogoAndClosesWithEscape)
    {
        build (Protocol::mackie);

        for (int way = 0; way < 2; ++way)
        {
            if (way == 0)
            {
                press (juce::KeyPress (juce::KeyPress::F1Key));
            }
            else
            {
                const auto at = ContentComponent::logoArea().getCentre().toFloat();
                const auto now = juce::Time::getCurrentTime();
                // The event is made by hand in the panel's own coordinates, with the panel as both
                // event and originating component, and handed straight to its mouse methods.
                juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, panel.get(), panel.get(), now, at, now, 1, false);
                // The move has to come first: it brings up the hint, whose disappearance on the
                // click is checked next.
                panel->mouseMove (e);
                EXPECT_TRUE (panel->isAboutHintShown());
                panel->mouseDown (e);
                EXPECT_FALSE (panel->isAboutHintShown());
            }

            settle();
            auto* window = windowTitled ("About This Mapora");
            ASSERT_NE (window, nullptr) << way;
            EXPECT_TRUE (window->isCurrentlyModal());
            EXPECT_FALSE (window->isUsingNativeTitleBar());

            auto* about = dynamic_cast<AboutComponent*> (window->getContentComponent());
            ASSERT_NE (about, nullptr);
            EXPECT_EQ (about->getWidth(), 500);
            EXPECT_EQ (about->getHeight(), 278);
            EXPECT_EQ (about->getLink().getURL().toString (false), MAPORA_MAKER_WEB_ADDRESS);
            EXPECT_EQ (about->getLink().getTooltip(), MAPORA_MAKER_WEB_ADDRESS);

            // A SafePointer turns null when its component is deleted. The plain about pointer
            // would be left dangling and could not be asked.
            juce::Component::SafePointer<juce::Component> content (about);
            // The call goes through juce::Component, where keyPressed is public.
            EXPECT_TRUE (static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            settle (100);
            EXPECT_EQ (windowTitled ("About This Mapora"), nullptr);
            EXPECT_EQ (content.getComponent(), nullptr) << "the box goes with its window";
        }
    }

    // The program's own device dialog, run modally as Connect runs it; the user's keys and clicks
    // arrive from timers while the modal loop runs.
    TEST_F (PanelCommands, RealDeviceDialogEndsWithSelectOrEscape)
    {
        {
            DeviceSelectComponent empty;
            EXPECT_EQ (empty.getName(), "DeviceSelectComponent");
            EXPECT_EQ (empty.getDeviceList().getNumItems(), 0);
            EXPECT_EQ (empty.selectedDeviceName, "");
            EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
            EXPECT_EQ (empty.getDeviceList().getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
            EXPECT_EQ (empty.getSelectButton().getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
            EXPECT_EQ (empty.getCancelButton().getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
        }

        build (Protocol::mackie);
        PanelDialogs real;
        const juce::String title ("Select your device to connect");
        auto pressEscape = [title]
        {
            if (auto* w = windowTitled (title))
                static_cast<juce::Component*> (w)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        };

        // With no device Select leaves the dialog open; Escape ends it with 0.
        {
            DeviceSelectComponent content;
            bool stillOpen = false;
            juce::Timer::callAfterDelay (300, [&content] { content.getSelectButton().triggerClick(); });
            juce::Timer::callAfterDelay (600, [&stillOpen, title] { stillOpen = windowTitled (title) != nullptr; });
            juce::Timer::callAfterDelay (700, pressEscape);
            EXPECT_EQ (real.runDeviceDialog (content, *panel), 0);
            EXPECT_TRUE (stillOpen);
        }

        // With the Zelvix plugged in, Select ends it with 1 and the name.
        simulator::SimulatedZelvix zelvix (ports());
        {
            DeviceSelectComponent content;
            juce::Rectangle<int> shownSize;
            juce::Timer::callAfterDelay (300, [&content, &shownSize, title]
            {
                if (windowTitled (title) != nullptr && content.isShowing())
                    shownSize = content.getLocalBounds();
                content.getSelectButton().triggerClick();
            });
            EXPECT_EQ (real.runDeviceDialog (content, *panel), 1);
            EXPECT_EQ (content.selectedDeviceName, "Tarvik Zelvix MIDI");
            // Without a window manager the window keeps room for a title bar of JUCE's own as
            // well, and the content grows into it; the layout follows the content's size.
            EXPECT_GE (shownSize.getWidth(), 300);
            EXPECT_GE (shownSize.getHeight(), 200);
        }

        settle (100);
        EXPECT_EQ (windowTitled (title), nullptr);
    }
    // Plays its steps on the message loop, one a tick, once a dialog with the title shows, and
    // gives up (the last resort of a test that would otherwise wait for ever) after a limit. The
    // test owns it, so nothing of it is left pending when the test ends.
    struct OnceTheDialogShows : private juce::Timer
    {
        OnceTheDialogShows (juce::String t, std::vector<std::function<void()>> s, std::function<void()> g)
            : title (std::move (t)), steps (std::move (s)), giveUp (std::move (g))
        {
            startTimer (tickMs);
        }

        ~OnceTheDialogShows() override      { stopTimer(); }

    private:
        void timerCallback() override
        {
            if ((waitedMs += tickMs) > limitMs)
            {
                stopTimer();
                giveUp();
            }
            else if (next > 0 || windowTitled (title) != nullptr)
            {
                if (next < steps.size())
                    steps[next++]();
                else
                    stopTimer();
            }
        }

        static constexpr int tickMs = 50, limitMs = 20000;
        juce::String title;
        std::vector<std::function<void()>> steps;
        std::function<void()> giveUp;
        size_t next = 0;
        int waitedMs = 0;
    };

    // Return on the list, delivered by the dialog's peer as a key from the keyboard, is Select:
    // it ends the dialog with the port the list shows, and with no port it does nothing.
    TEST_F (PanelCommands, ReturnOnTheDeviceListSelectsTheShownPort)
    {
        build (Protocol::mackie);
        PanelDialogs real;
        const juce::String title ("Select your device to connect");

        auto pressReturnOnTheList = [title] (DeviceSelectComponent& content)
        {
            if (auto* w = windowTitled (title))
            {
                content.getDeviceList().grabKeyboardFocus();

                if (auto* peer = w->getPeer())
                    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            }
        };

        {
            DeviceSelectComponent content;
            bool stillOpen = false;
            const auto cancel = [&content] { content.getCancelButton().triggerClick(); };
            OnceTheDialogShows steps (title, { [&] { pressReturnOnTheList (content); },
                                               [&stillOpen, title] { stillOpen = windowTitled (title) != nullptr; },
                                               cancel },
                                      cancel);
            EXPECT_EQ (real.runDeviceDialog (content, *panel), 0);
            EXPECT_TRUE (stillOpen) << "Return with no port leaves the dialog open, as Select does";
        }

        const auto silent = [] (const juce::MidiMessage&) {};
        simulator::SimulatedZelvix zelvix (ports());
        ports().addOutputPort ("Tarvik Fenlo MIDI", silent);
        {
            DeviceSelectComponent content;
            ASSERT_EQ (content.getDeviceList().getNumItems(), 2);
            content.getDeviceList().setSelectedItemIndex (1, juce::sendNotificationSync);

            // Should Return not choose, the dialog would stay: it is cancelled at the limit, so
            // that the test fails rather than waits for ever.
            OnceTheDialogShows steps (title, { [&] { pressReturnOnTheList (content); } }, [&content]
            {
                juce::PopupMenu::dismissAllActiveMenus();
                content.getCancelButton().triggerClick();
            });
            EXPECT_EQ (real.runDeviceDialog (content, *panel), 1);
            EXPECT_EQ (content.selectedDeviceName, "Tarvik Fenlo MIDI");
            EXPECT_FALSE (content.getDeviceList().isPopupActive()) << "Return chose; it did not open the list";
        }

        settle (100);
        EXPECT_EQ (windowTitled (title), nullptr);
    }
}
