// The panel's commands as a user gives them: protocol choices and what they show, the selection
// rules of each group of surface buttons, the keys, Connect, Send Data, Save and Load through real
// files, and the about box. Dialogs and choosers are answered through the panel's seam; the about
// box is the real window.
#include <gtest/gtest.h>
#include "editor/ui/AboutComponent.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "simulator/SimulatedZelvix.h"
#include "support/PanelHarness.h"
#include "support/TempFolder.h"

namespace
{
    using PanelCommands = PanelHarness;

    juce::DialogWindow* windowTitled (const juce::String& title)
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = dynamic_cast<juce::DialogWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                if (w->getName() == title && w->isVisible())
                    return w;

        return nullptr;
    }


    struct Shown
    {
        const char* type;
        const char* channel;
        const char* number;
        bool familyEnabled;
    };

    TEST_F (PanelCommands, EachModeChoiceGivesItsLabelsAndLists)
    {
        build (Protocol::mackie);
        click (panel->getSurface().channelButton (0));

        // Mode items 0-3, then the family chooser's HUI item.
        const Shown expected[] { { "Message Type", "Channel", "Message Number", false },
                                 { "Message Type", "Channel", "Function", false },
                                 { "Value1", "Value2", "Function", false },
                                 { "Message Type", "Channel", "Message Number", true } };

        for (int mode = 0; mode < 4; ++mode)
        {
            choose (panel->getModeBox(), mode);
            EXPECT_EQ (panel->getTypeLabel().getText(), expected[mode].type) << mode;
            EXPECT_EQ (panel->getChannelLabel().getText(), expected[mode].channel) << mode;
            EXPECT_EQ (panel->getNumberLabel().getText(), expected[mode].number) << mode;
            EXPECT_EQ (panel->getProtocolBox().isEnabled(), expected[mode].familyEnabled) << mode;

            // Only the user-defined protocols can be edited.
            EXPECT_EQ (panel->getNumberBox().isEnabled(), mode == 3) << mode;
            EXPECT_GT (panel->getNumberBox().getNumItems(), 0) << mode;
        }

        EXPECT_EQ (model.getProtocol(), Protocol::usrdefMcp);
        choose (panel->getProtocolBox(), 1);
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->getTypeLabel().getText(), "Value1");
        EXPECT_EQ (panel->getNumberLabel().getText(), "Function");
        EXPECT_TRUE (panel->getNumberBox().isEnabled());

        // "User Define" comes back in the family used last.
        choose (panel->getModeBox(), 0);
        choose (panel->getModeBox(), 3);
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->getProtocolBox().getSelectedItemIndex(), 1);
    }

    TEST_F (PanelCommands, LayerButtonSelectsTheChannelAtTheRememberedPosition)
    {
        build (Protocol::mackie);
        auto& surface = panel->getSurface();
        click (surface.channelButton (2));
        ASSERT_EQ (selection.channelPosition, 2);

        click (*surfaceButtonWithId (103));
        EXPECT_EQ (selection.currentLayer, 3);
        EXPECT_EQ (selection.selectedControl, 27);

        for (int p = 0; p < 8; ++p)
            EXPECT_EQ (surface.channelButton (p).getControlNumber(), 25 + p);

        EXPECT_TRUE (surface.channelButton (2).getToggleState());
        EXPECT_TRUE (surfaceButtonWithId (103)->getToggleState());
        EXPECT_EQ (panel->selectedButton(), &surface.channelButton (2));
    }

    TEST_F (PanelCommands, BankButtonTwiceReturnsToTheLowerBank)
    {
        build (Protocol::mackie);
        auto& surface = panel->getSurface();
        click (surface.knobButton (5));   // lower bank, position 5: control 64
        ASSERT_EQ (selection.knobPosition, 5);
        ASSERT_EQ (selection.selectedControl, 64);

        auto& bank = *surfaceButtonWithId (105);
        click (bank);
        EXPECT_TRUE (selection.upperKnobBank);
        EXPECT_TRUE (bank.getToggleState());
        EXPECT_EQ (selection.selectedControl, 73);
        EXPECT_EQ (surface.knobButton (0).getControlNumber(), 81);
        EXPECT_EQ (surface.knobButton (4).getControlNumber(), 72);

        click (bank);
        EXPECT_FALSE (selection.upperKnobBank);
        EXPECT_FALSE (bank.getToggleState());
        EXPECT_EQ (selection.selectedControl, 64);

        for (int p = 0; p < 4; ++p)
        {
            EXPECT_EQ (surface.knobButton (p).getControlNumber(), 77 + p);
            EXPECT_EQ (surface.knobButton (p + 4).getControlNumber(), 63 + p);
        }

        EXPECT_TRUE (surface.knobButton (5).getToggleState());
    }

    TEST_F (PanelCommands, KnobPositionsInBothBanks)
    {
        build (Protocol::mackie);
        auto& surface = panel->getSurface();
        auto& bank = *surfaceButtonWithId (105);
        click (bank);

        // In the upper bank the button of control 73 is position 5 and the bank stays lit.
        auto& knob73 = *surfaceButtonWithId (73);
        click (knob73);
        EXPECT_EQ (selection.knobPosition, 5);
        EXPECT_TRUE (bank.getToggleState());

        click (bank);   // back to the lower bank: the same button is control 64
        click (surface.knobButton (5));
        EXPECT_EQ (surface.knobButton (5).getControlNumber(), 64);
        EXPECT_EQ (selection.knobPosition, 5);
        EXPECT_FALSE (bank.getToggleState());
    }

    TEST_F (PanelCommands, JogModeButtonOfTheCurrentModeTurnsJogModeOff)
    {
        build (Protocol::usrdefMcp);
        auto& surface = panel->getSurface();
        auto& mode3 = *surfaceButtonWithId (110);
        click (mode3);
        EXPECT_EQ (selection.jogMode, 3);
        EXPECT_EQ (surface.jogButton (0).getControlNumber(), 70);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 71);

        click (surface.jogButton (1));
        EXPECT_EQ (selection.jogSide, 1);
        EXPECT_TRUE (mode3.getToggleState());

        click (mode3);
        EXPECT_EQ (selection.jogMode, 0);
        EXPECT_FALSE (mode3.getToggleState());
        EXPECT_EQ (surface.jogButton (0).getControlNumber(), 85);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 85);
        EXPECT_TRUE (surface.jogButton (0).getToggleState() && surface.jogButton (1).getToggleState());
        EXPECT_EQ (selection.selectedControl, 85);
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
        click (panel->getSurface().channelButton (0));
        const auto factory = model.getTables().userMcpTable[0];
        choose (panel->getNumberBox(), 9);
        ASSERT_FALSE (model.getTables().userMcpTable[0] == factory);
        press (juce::KeyPress ('r', juce::ModifierKeys::altModifier, 0));
        EXPECT_TRUE (model.getTables().userMcpTable[0] == factory);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), (int) factory[2]);
        EXPECT_EQ (panel->getNumberBox().getSelectedItemIndex(), (int) factory[2]);

        // T: two waits of 3 s, each followed by a box.
        press (juce::KeyPress ('T', juce::ModifierKeys::shiftModifier, 'T'));
        EXPECT_EQ (dialogs.pauses, juce::Array<int> ({ 3000, 3000 }));
        EXPECT_EQ (dialogs.modalMessages, juce::StringArray ({ "3s.", "next 3s." }));

        // U and the Firmware Upgrade button open the wizard; other keys do nothing at all.
        press (juce::KeyPress ('u'));
        click (panel->getFirmwareButton());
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
        click (panel->getConnectButton());
        EXPECT_EQ (dialogs.listedDevices, juce::StringArray ({ "Tarvik Zelvix MIDI", "Orvane Q+ MIDI 1", "ORVANE W",
                                                               "tarvik usb midi", "Tarvik USB MIDI" }));
        EXPECT_EQ (model.getDeviceName(), "kept") << "a cancelled dialog changes nothing";

        dialogs.answerDeviceDialog = [] (DeviceSelectComponent& content)
        {
            content.getDeviceList().setSelectedItemIndex (3, juce::sendNotificationSync);
            return 1;
        };
        click (panel->getConnectButton());
        EXPECT_EQ (model.getDeviceName(), "tarvik usb midi");
    }

    TEST_F (PanelCommands, SendDataReachesTheSimulatedZelvix)
    {
        simulator::SimulatedZelvix zelvix (ports());
        build (Protocol::usrdefMcp);

        click (panel->getSurface().channelButton (4));
        choose (panel->getTypeBox(), 1);      // CC
        choose (panel->getNumberBox(), 21);

        dialogs.answerDeviceDialog = [] (DeviceSelectComponent&) { return 1; };
        click (panel->getConnectButton());
        ASSERT_EQ (model.getDeviceName(), "Tarvik Zelvix MIDI");

        click (panel->getSendButton());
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
        click (panel->getSendButton());
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Send Mapping" }));
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ({ model.sendMapping().getErrorMessage() }));

        model.setDeviceName ("Tarvik Zelvix MIDI");   // chosen, but unplugged
        click (panel->getSendButton());
        EXPECT_EQ (dialogs.warningTexts[1], "Tarvik Zelvix MIDI: device does not exist");
    }

    TEST_F (PanelCommands, SaveAndLoadThroughRealFiles)
    {
        TempFolder folder;
        build (Protocol::usrdefHui);
        click (panel->getSurface().channelButton (0));
        choose (panel->getNumberBox(), 2);
        const auto edited = model.getCurrentMap().createXml()->toString();

        dialogs.chosenFile = folder.file ("mine.mapora");
        click (panel->getSaveButton());
        EXPECT_TRUE (folder.file ("mine.mapora").existsAsFile());
        EXPECT_TRUE (dialogs.warningTexts.isEmpty()) << "success stays silent";

        // Back to the factory state and Mackie, then the file brings the edit back.
        session.startAfresh();
        build (Protocol::mackie);
        click (panel->getSurface().channelButton (0));
        click (panel->getLoadButton());
        EXPECT_EQ (dialogs.chooserTitles, juce::StringArray ({ "save: Save Mapping", "load: Load Mapping" }));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->getModeBox().getSelectedItemIndex(), 3);
        EXPECT_EQ (panel->getProtocolBox().getSelectedItemIndex(), 1);
        EXPECT_EQ (panel->getTypeLabel().getText(), "Value1");
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), edited);
        EXPECT_EQ (panel->getNumberBox().getSelectedItemIndex(), 2);
        EXPECT_EQ (panel->getSurface().channelButton (0).getButtonText(), "Mute.1");

        // A cancelled chooser does nothing.
        dialogs.chosenFile.reset();
        click (panel->getSaveButton());
        click (panel->getLoadButton());
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "mine.mapora" }));
        EXPECT_TRUE (dialogs.warningTexts.isEmpty());
    }

    // The chooser hands back what was typed: the panel saves under the name with the mapping
    // files' extension and asks before replacing a file under that final name only.
    TEST_F (PanelCommands, SaveFileAddsTheExtensionAndAsksBeforeReplacing)
    {
        TempFolder folder;
        folder.write ("notes", "not a map");
        build (Protocol::mackie);

        struct SaveCase
        {
            const char* typed;
            bool answer;
            const char* asked;          // the file asked about, if any
            const char* mackieIn;       // the file holding the Mackie map afterwards
        };

        const SaveCase cases[] {
            { "q", true, nullptr, "q.mapora" },
            { "notes", true, nullptr, "notes.mapora" },   // "notes" itself is no mapping file
            { "q", false, "q.mapora", nullptr },           // Cancel: the Logic map is not saved
            { "q", true, "q.mapora", nullptr },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.typed) + (c.answer ? " overwrite" : " cancel"));

            if (c.asked != nullptr)
                choose (panel->getModeBox(), 1);   // Logic Pro: what is saved now differs

            const auto before = folder.file ("q.mapora").loadFileAsString();
            dialogs.overwriteQuestions.clear();
            dialogs.answerOverwrite = c.answer;
            dialogs.chosenFile = folder.file (c.typed);
            click (panel->getSaveButton());

            EXPECT_TRUE (dialogs.warningTexts.isEmpty());

            if (c.asked == nullptr)
                EXPECT_TRUE (dialogs.overwriteQuestions.isEmpty());
            else
                EXPECT_EQ (dialogs.overwriteQuestions, juce::Array<juce::File> ({ folder.file (c.asked) }));

            if (c.mackieIn != nullptr)
                EXPECT_TRUE (folder.file (c.mackieIn).loadFileAsString().contains ("mode=\"mackie\""));
            else if (! c.answer)
                EXPECT_EQ (folder.file ("q.mapora").loadFileAsString(), before);
            else
                EXPECT_TRUE (folder.file ("q.mapora").loadFileAsString().contains ("mode=\"logic\""));
        }

        EXPECT_EQ (folder.contents(), juce::StringArray ({ "notes", "notes.mapora", "q.mapora" }));
        EXPECT_EQ (folder.file ("notes").loadFileAsString(), "not a map");

        // A blank name saves nothing and says why.
        dialogs.chosenFile = folder.file (" ");
        click (panel->getSaveButton());
        EXPECT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts, juce::StringArray ({ "A mapping file needs a name that is not blank" }));
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "notes", "notes.mapora", "q.mapora" }));
    }

    TEST_F (PanelCommands, FailedSaveAndLoadShowTheModelsText)
    {
        TempFolder folder;
        build (Protocol::mackie);

        dialogs.chosenFile = folder.file ("no such folder").getChildFile ("x.mapora");
        click (panel->getSaveButton());
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[0], model.saveMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_FALSE (dialogs.chosenFile->exists());

        dialogs.chosenFile = folder.write ("broken.mapora", "<map mode=\"logic\"><controls>");
        click (panel->getLoadButton());
        ASSERT_EQ (dialogs.warningTitles, juce::StringArray ({ "Save Mapping", "Load Mapping" }));
        EXPECT_EQ (dialogs.warningTexts[1], model.loadMapping (*dialogs.chosenFile).getErrorMessage());
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);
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
                juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, panel.get(), panel.get(), now, at, now, 1, false);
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

            juce::Component::SafePointer<juce::Component> content (about);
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
}
