// Touch to select in the editor: once a port is chosen, a control played on the simulated Zelvix
// selects that control on the panel, with the layer, knob bank or jog mode that shows it and the
// lists filled, as a click on the surface does.
#include "support/PanelHarness.h"
#include "simulator/SimulatedZelvix.h"

namespace
{
    constexpr int touchChannel = 14;   // no factory control sends on it

    class PanelTouch : public PanelHarness
    {
    protected:
        // The user map with the controls under test each sending its own id as a note or
        // controller number on channel 14 (the fader a pitch bend), connected and sent.
        void connectAndSend()
        {
            build (Protocol::usrdefMcp);

            for (auto [id, nibble] : { std::pair<int, int> { 27, 0x09 }, { 82, 0x0B }, { 64, 0x09 }, { 70, 0x09 },
                                       { 69, 0x09 }, { 85, 0x0B }, { 87, 0x0E }, { 45, 0x0B } })
            {
                model.setControlType (id, nibble);
                model.setControlChannel (id, touchChannel);
                model.setControlValue (id, id);
            }

            panel->stabilize_controls();
            dialogs.answerDeviceDialog = [] (DeviceSelectComponent&) { return 1; };
            click (panel->parts().commandRow.buttonFor (EditorCommand::connect));
            click (panel->parts().commandRow.buttonFor (EditorCommand::sendData));
            ASSERT_EQ (dialogs.warningTexts, juce::StringArray ({ "Done!" }));
            ASSERT_TRUE (panel->parts().deviceTouch.getInput().isListening());
        }

        void deliver()
        {
            ports().waitUntilDelivered();
            settle (50);
        }

        void pressOnDevice (int id)
        {
            ASSERT_TRUE (zelvix.press (id).wasOk()) << id;
            deliver();
        }

        bool lit (int buttonId)
        {
            auto* b = surfaceButtonWithId (buttonId);
            return b != nullptr && b->getToggleState();
        }

        void snapshot (const juce::String& name)
        {
            const juce::File folder (MAPORA_SNAPSHOT_DIR);
            folder.createDirectory();
            const auto file = folder.getChildFile (name);
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (panel->createComponentSnapshot (panel->getLocalBounds()), out);
        }

        simulator::SimulatedZelvix zelvix { ports() };
    };

    TEST_F (PanelTouch, APressOnTheDeviceSelectsItsControlWithItsBankLayerOrJogMode)
    {
        connectAndSend();

        struct Row { const char* what; int id, layer; bool upper; int jogMode; };
        const Row rows[] {
            { "channel button on layer 3", 27, 3, false, 0 },
            { "knob in the upper bank", 82, 3, true, 0 },
            { "knob push in the lower bank", 64, 3, false, 0 },
            { "jog key of the second pair", 70, 3, false, 3 },
            { "jog key of the first pair", 69, 3, false, 1 },
            { "the jog wheel", 85, 3, false, 0 },
            { "the fader", 87, 3, false, 0 },
            { "a transport button", 45, 3, false, 0 },
        };

        for (const auto& r : rows)
        {
            pressOnDevice (r.id);
            EXPECT_EQ (selection.selectedControl, r.id) << r.what;
            EXPECT_EQ (selection.currentLayer, r.layer) << r.what;
            EXPECT_EQ (selection.upperKnobBank, r.upper) << r.what;
            EXPECT_EQ (selection.jogMode, r.jogMode) << r.what;

            auto* selected = panel->selectedButton();
            ASSERT_NE (selected, nullptr) << r.what;
            EXPECT_TRUE (selected->getToggleState()) << r.what;

            // The group's own buttons show where the surface is, as after a click.
            if (r.id <= 40)
            {
                EXPECT_TRUE (lit (EditorButtonIds::firstLayer + r.layer)) << r.what;
            }
            if (r.id == 82 || r.id == 64)
            {
                EXPECT_EQ (lit (EditorButtonIds::bank), r.upper) << r.what;
            }
            if (ControlIds::isJogKey (r.id))
            {
                EXPECT_TRUE (lit (EditorButtonIds::jogModeButton (r.jogMode))) << r.what;
            }
            if (r.id == ControlIds::jogWheel)
            {
                EXPECT_TRUE (panel->parts().surface.jogButton (0).getToggleState() && panel->parts().surface.jogButton (1).getToggleState()) << r.what;
            }

            // The lists are filled for the control: its channel, and its number where it has one.
            EXPECT_EQ (panel->parts().lists.getChannelBox().getSelectedItemIndex(), touchChannel - 1) << r.what;
            if (r.id != 87)
            {
                EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), r.id) << r.what;
            }

            if (r.id == 82)
                snapshot ("panel-touched-upper-knob.png");
            if (r.id == 70)
                snapshot ("panel-touched-jog-key.png");
        }
    }

    TEST_F (PanelTouch, WhatMatchesNoControlAndTheHuiFamilyChangeNothing)
    {
        connectAndSend();
        pressOnDevice (27);
        ASSERT_EQ (selection.selectedControl, 27);

        zelvix.sendToProgram (juce::MidiMessage::noteOn (touchChannel, 1, (juce::uint8) 127));
        zelvix.sendToProgram (juce::MidiMessage::noteOn (touchChannel, 82, (juce::uint8) 127));   // 82 sends a controller
        deliver();
        EXPECT_EQ (selection.selectedControl, 27);
        EXPECT_EQ (selection.currentLayer, 3);
        EXPECT_FALSE (selection.upperKnobBank);

        choose (panel->parts().protocolBox, 1);   // usrdef-hui
        ASSERT_EQ (model.getProtocol(), Protocol::usrdefHui);
        const auto before = selection;
        pressOnDevice (82);
        pressOnDevice (70);
        EXPECT_EQ (selection.selectedControl, before.selectedControl);
        EXPECT_EQ (selection.upperKnobBank, before.upperKnobBank);
        EXPECT_EQ (selection.jogMode, before.jogMode);
    }

    // Listening starts with the port chosen in Connect, and a panel that has chosen none hears nothing.
    TEST_F (PanelTouch, NothingIsHeardBeforeAPortIsChosen)
    {
        build (Protocol::mackie);
        EXPECT_FALSE (panel->parts().deviceTouch.getInput().isListening());
        zelvix.sendToProgram (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127));   // mackie control 1
        deliver();
        EXPECT_EQ (selection.selectedControl, 0);

        dialogs.answerDeviceDialog = [] (DeviceSelectComponent&) { return 1; };
        click (panel->parts().commandRow.buttonFor (EditorCommand::connect));
        zelvix.sendToProgram (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127));
        deliver();
        EXPECT_EQ (selection.selectedControl, 1);
    }
}
