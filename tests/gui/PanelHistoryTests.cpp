// Undo and redo through the panel's own path (choices written through the surface buttons, the R
// key, Load File), the status line and the accessible names (the surface's keyboard use is in gui_focus/).
#include <gtest/gtest.h>
#include "editor/session/SentMapping.h"
#include "model/MappingIds.h"
#include "simulator/SimulatedZelvix.h"
#include "support/PanelHarness.h"
#include "support/TempFolder.h"

namespace
{
    // JUCE's commandModifier is Cmd on macOS and Ctrl elsewhere, so one constant serves each
    // platform.
    const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress otherRedoKey ('y', juce::ModifierKeys::commandModifier, 0);

    // Undo and redo are judged by comparing snapshots taken before and after the key presses, so a
    // test needs no knowledge of how the history stores its steps.
    struct PanelHistory : PanelHarness
    {
        // What must match for two moments to count as the same: the model's whole tree, the stream
        // built from it, and the texts on the surface. The texts catch a button left stale
        // although the model is right.
        struct Shown
        {
            juce::String tree, stream;
            juce::StringArray texts;   // every surface button's and label's text
        };

        Shown shown()
        {
            Shown s { model.getRoot().toXmlString(), SentMapping::streamOf (model), {} };

            // Only direct children are visited, and their texts are kept in child order, so two
            // snapshots match only if that order is the same too.
            for (auto* child : panel->parts().surface.getChildren())
            {
                if (auto* b = dynamic_cast<juce::Button*> (child))
                    s.texts.add (b->getButtonText());
                else if (auto* l = dynamic_cast<juce::Label*> (child))
                    s.texts.add (l->getText());
            }

            return s;
        }

        // These are expectations, not assertions, so one run reports tree, stream and texts
        // together; the words in when tell which stage failed.
        void expectShown (const Shown& expected, const char* when)
        {
            const auto now = shown();
            EXPECT_EQ (now.tree, expected.tree) << when;
            EXPECT_EQ (now.stream, expected.stream) << when;
            EXPECT_EQ (now.texts, expected.texts) << when;
        }

        // Returns how many presses changed something. The last press, which changes nothing, is
        // not counted: a result of 7 means 8 presses. Tree and stream alone decide, so a step that
        // altered only the surface's texts would end the count early.
        int pressUntilNothingChanges (const juce::KeyPress& key)
        {
            int steps = 0;

            // There is no loop condition and no upper limit: the return inside is the way out, so
            // the key must reach a state it no longer changes.
            for (auto before = shown().tree + shown().stream;; ++steps)
            {
                press (key);
                const auto after = shown().tree + shown().stream;

                if (after == before)
                    return steps;

                before = after;
            }
        }
    };

    TEST_F (PanelHistory, ListChoicesResetAndLoadUndoToTheStartAndRedoToTheEnd)
    {
        TempFolder folder;
        // The file is made first, with an edit of its own, and the session is then started afresh
        // so that this edit is not among the steps counted below.
        const auto file = folder.file ("hui.mapora");
        {
            build (Protocol::usrdefHui);
            click (panel->parts().surface.channelButton (1));
            choose (panel->parts().lists.getNumberBox(), 30);
            dialogs.chosenFile = file;
            panel->parts().files.saveFile();
            session.startAfresh();
        }

        build (Protocol::usrdefMcp);
        const auto start = shown();

        click (panel->parts().surface.channelButton (0));
        choose (panel->parts().lists.getTypeBox(), 1);
        choose (panel->parts().lists.getChannelBox(), 4);
        choose (panel->parts().lists.getNumberBox(), 12);
        click (panel->parts().surface.jogButton (1));    // jog mode 0: both jog buttons
        choose (panel->parts().lists.getNumberBox(), 44);
        press (juce::KeyPress ('r'));
        // The file holds a HUI map while the MCP one is showing, so undoing and redoing past this
        // point must also switch the protocol.
        dialogs.chosenFile = file;
        panel->parts().files.loadFile();
        click (panel->parts().surface.channelButton (2));
        choose (panel->parts().lists.getChannelBox(), 3);           // value2 under usrdef-hui

        const auto end = shown();
        // Seven steps: three choices for the channel button, one for the jog, the reset, the load
        // and the last channel choice. Clicks that only select add none, and the jog choice counts
        // once although it covers two buttons.
        EXPECT_EQ (pressUntilNothingChanges (undoKey), 7);
        expectShown (start, "undone");
        EXPECT_EQ (pressUntilNothingChanges (redoKey), 7);
        expectShown (end, "redone");

        // Undoing all the way again gives the second redo key the whole history to replay, and
        // shows that redo left each step undoable.
        EXPECT_EQ (pressUntilNothingChanges (undoKey), 7);
        EXPECT_EQ (pressUntilNothingChanges (otherRedoKey), 7);
        expectShown (end, "redone with Ctrl+Y");
    }

    TEST_F (PanelHistory, UndoSelectsTheChangedControlWhereverTheUserWent)
    {
        build (Protocol::usrdefMcp);
        auto& surface = panel->parts().surface;
        click (surface.layerButton (1));
        // With eight channels to a layer and both indices counted from 0, layer 1 and position 2
        // give 1 * 8 + 2 + 1 = 11.
        click (surface.channelButton (2));   // control 11
        choose (panel->parts().lists.getNumberBox(), 70);
        const auto edited = surface.channelButton (2).getButtonText();

        // Layer, jog mode and protocol are all moved away from the edit, so the single undo below
        // has to bring back each of them as well as the value.
        click (surface.layerButton (3));
        click (*surfaceButtonWithId (108));
        choose (panel->parts().modeBox, 0);     // Mackie: navigation only

        press (undoKey);
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefMcp);
        EXPECT_EQ (panel->parts().modeBox.getSelectedItemIndex(), 3);
        EXPECT_EQ (selection.currentLayer, 1);
        EXPECT_EQ (selection.selectedControl, 11);
        EXPECT_EQ (selection.jogMode, 0);
        EXPECT_EQ (surface.channelButton (2).getControlNumber(), 11);
        EXPECT_TRUE (surface.channelButton (2).getToggleState());
        EXPECT_TRUE (surface.layerButton (1).getToggleState());
        EXPECT_FALSE (surface.layerButton (3).getToggleState());
        // The factory text is not spelled out: it only has to differ from the edited one, while
        // the number list must agree with whatever value the tree now holds.
        EXPECT_NE (surface.channelButton (2).getButtonText(), edited);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), intProperty (getControl (model.getCurrentMap(), 11), MappingIds::value));

        press (redoKey);
        EXPECT_EQ (surface.channelButton (2).getButtonText(), edited);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 70);
    }

    TEST_F (PanelHistory, TheStatusLineSitsBesideTheListsAndTellsSavedAndSent)
    {
        simulator::SimulatedZelvix device (ports());
        build (Protocol::usrdefMcp);
        auto& status = panel->parts().statusLine;
        // Bounds are converted to the panel's coordinates, so components with different parents
        // can be compared.
        const auto inPanel = [this] (juce::Component& c) { return panel->getLocalArea (&c, c.getLocalBounds()); };

        // Two lines of the labels' font, each as tall as a list's box, with a gap to every
        // neighbour: the lists to its left, the command row below, the window's edge.
        EXPECT_EQ (inPanel (status), juce::Rectangle<int> (524, 581, 165, 57));
        EXPECT_GE (StatusLine::lineHeight, (int) StatusLine::fontHeight + 4);
        EXPECT_EQ (StatusLine::fontHeight, juce::Label().getFont().getHeight());
        EXPECT_GE (inPanel (status).getX() - inPanel (panel->parts().lists.getNumberBox()).getRight(), 8);
        // The status line ends at 581 + 57 = 638 and Connect starts at 646, which is exactly the 8
        // required: one more pixel of height would fail here.
        for (auto command : { EditorCommand::connect, EditorCommand::saveFile, EditorCommand::loadFile })
            EXPECT_GE (inPanel (panel->parts().commandRow.buttonFor (command)).getY() - inPanel (status).getBottom(), 8);
        EXPECT_EQ (inPanel (panel->parts().commandRow.buttonFor (EditorCommand::connect)), juce::Rectangle<int> (250, 646, 94, 23));
        EXPECT_EQ (status.getStatus().portLine, "No port chosen");

        model.setDeviceName (device.getPortName());
        press (juce::KeyPress ('s'));
        // Joining the texts checks the whole list at once: a second warning would add a "|" and
        // fail.
        EXPECT_EQ (dialogs.warningTexts.joinIntoString ("|"), "Done!");
        EXPECT_EQ (status.getStatus().stateLine, "Saved, sent");
        EXPECT_EQ (status.getStatus().portLine, "Port: Tarvik Zelvix MIDI");

        click (panel->parts().surface.channelButton (0));
        choose (panel->parts().lists.getNumberBox(), 3);
        EXPECT_EQ (status.getStatus().stateLine, "Unsaved, not sent");
        EXPECT_EQ (status.getTooltip(), status.getStatus().description);
        // Undo has to restore both halves of the state, so they must follow what the map holds,
        // not merely that an edit took place.
        press (undoKey);
        EXPECT_EQ (status.getStatus().stateLine, "Saved, sent");
    }

    TEST_F (PanelHistory, TheStatusLineNoticesAPortThatWentAway)
    {
        build (Protocol::mackie);
        auto& status = panel->parts().statusLine;
        {
            simulator::SimulatedZelvix device (ports());
            model.setDeviceName (device.getPortName());
            // Waiting while the port still exists gives the line time to look at least once, so
            // the false below is more than a starting value. The device is destroyed at the end of
            // this block, which takes its port away.
            settle (1200);
            EXPECT_FALSE (status.getStatus().portGone);
        }

        settle (1200);   // the line looks again about once a second
        EXPECT_TRUE (status.getStatus().portGone);
        EXPECT_EQ (status.getStatus().portLine, "Port gone: Tarvik Zelvix MIDI");

        // The model still holds the name of the lost port, so the failed send can say which device
        // is missing.
        panel->parts().sessionCommands.sendData();
        EXPECT_EQ (dialogs.warningTexts.joinIntoString ("|"), "Tarvik Zelvix MIDI: device does not exist");
    }

    TEST_F (PanelHistory, EverySurfaceButtonNamesItsPhysicalControl)
    {
        build (Protocol::mackie);
        auto& surface = panel->parts().surface;
        click (surface.layerButton (1));
        click (*surfaceButtonWithId (105));
        click (*surfaceButtonWithId (108));

        // Titles count from 1 where indices count from 0. Knob pushes follow the four knobs, so
        // knobButton (5) is push 5 - 4 + 1 = 2.
        const std::pair<juce::Button*, const char*> samples[] {
            { &surface.channelButton (2), "Channel 3, layer 2" }, { &surface.channelButton (7), "Channel 8, layer 2" },
            { &surface.knobButton (1), "Knob 2, upper bank" }, { &surface.knobButton (5), "Knob push 2, upper bank" },
            { &surface.jogButton (0), "Jog key left" }, { &surface.jogButton (1), "Jog key right" },
            { &surface.layerButton (4), "Layer 5" }, { surfaceButtonWithId (105), "Knob bank" },
            { surfaceButtonWithId (110), "Jog mode 3" },
        };

        for (const auto& [button, title] : samples)
            EXPECT_EQ (button->getTitle(), title);

        auto* fader = surfaceButtonWithId (87);
        ASSERT_NE (fader, nullptr);
        EXPECT_EQ (fader->getTitle(), "Fader");
        EXPECT_EQ (fader->getDescription(), "Sends PB.1");
        EXPECT_EQ (surfaceButtonWithId (45)->getTitle(), "Mute");
        EXPECT_EQ (surfaceButtonWithId (76)->getTitle(), "Main knob");
        EXPECT_EQ (surfaceButtonWithId (47)->getDescription(), "Sends " + surfaceButtonWithId (47)->mappingText().trim());

        // A second click on each switches back to the lower bank and the jog wheel; the same
        // button objects must then carry new titles.
        click (*surfaceButtonWithId (105));
        click (*surfaceButtonWithId (108));
        EXPECT_EQ (surface.knobButton (1).getTitle(), "Knob 2, lower bank");
        EXPECT_EQ (surface.jogButton (0).getTitle(), "Jog wheel");

        EXPECT_EQ (panel->parts().modeBox.getTitle(), "Control Mode");
        EXPECT_EQ (panel->parts().protocolBox.getTitle(), "Control Protocol");
        EXPECT_EQ (panel->parts().lists.getTypeBox().getTitle(), "Message Type");
        EXPECT_EQ (panel->parts().lists.getNumberBox().getTitle(), "Message Number");
        EXPECT_EQ (panel->parts().commandRow.buttonFor (EditorCommand::sendData).getTitle(), "Send Data");
        EXPECT_EQ (panel->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade).getTitle(), "Firmware Upgrade");

        // The same list boxes mean something else under Pro Tools, so their titles must change
        // with the protocol.
        build (Protocol::proTools);
        EXPECT_EQ (panel->parts().lists.getTypeBox().getTitle(), "Value1");
        EXPECT_EQ (panel->parts().lists.getNumberBox().getTitle(), "Function");
    }
}
