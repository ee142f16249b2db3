// The panel's lists and choices, driven as a user drives them: a click on a surface button, a
// choice in a list; the result checked in the node, the working tables and on the simulated device.
#include <gtest/gtest.h>
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "simulator/SimulatedZelvix.h"
#include "support/PanelHarness.h"

namespace
{
    // Adds the two ends of a transfer to the harness. Both helpers return the six bytes of one
    // control, which sits at index id - 1, so a test can compare what arrived at the device with
    // what the encoder made from the same model.
    struct Panel : PanelHarness
    {
        // Sends the current map to the simulated Zelvix and returns the record it stored for id.
        std::array<uint8_t, 6> deviceRecord (int id)
        {
            // The device lives for this one call, so each call sends the whole map again and reads
            // a fresh result.
            simulator::SimulatedZelvix device (ports());
            // sendMapping is given nothing but the model, so the name of the port to send to has
            // to be stored there first.
            model.setDeviceName (device.getPortName());
            EXPECT_TRUE (sendMapping (model).wasOk());
            const auto programming = device.getLastProgramming();
            EXPECT_TRUE (programming.has_value());
            // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
            // value. If no programming arrived, a record of zeros is returned instead of reading
            // an empty optional.
            return programming.has_value() ? programming->records[(size_t) (id - 1)] : std::array<uint8_t, 6> {};
        }

        // Encodes the current map and tables in memory, without using the ports. A record equal to
        // deviceRecord's shows that sending and storing left the bytes unchanged.
        std::array<uint8_t, 6> encodedRecord (int id)
        {
            return mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(), zelvixProductId)
                       .controlRecords()[(size_t) (id - 1)];
        }
    };

    // Before any click there is no control to describe, so the lists are empty, while the choosers
    // already follow the protocol the model was built with.
    TEST_F (Panel, StartsWithEmptyListsAndTheModelsChoosers)
    {
        build (Protocol::usrdefHui);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getNumItems(), 0);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getTextWhenNoChoicesAvailable(), "(please select a control)");
        EXPECT_EQ (panel->parts().modeBox.getSelectedItemIndex(), 3);
        EXPECT_EQ (panel->parts().modeBox.getNumItems(), 4);
        EXPECT_EQ (panel->parts().protocolBox.getSelectedItemIndex(), 1);
        EXPECT_TRUE (panel->parts().protocolBox.isEnabled());

        // Pro Tools shows the same family item as user HUI, but as a fixed protocol it leaves the
        // chooser disabled.
        build (Protocol::proTools);
        EXPECT_FALSE (panel->parts().protocolBox.isEnabled());
        EXPECT_EQ (panel->parts().protocolBox.getSelectedItemIndex(), 1);
        EXPECT_EQ (panel->parts().modeBox.getItemText (3), "4) User Define");
    }

    // Follows one choice through each place that has to agree: the node, the address table, the
    // other two lists, the button's text and the record stored by the device.
    TEST_F (Panel, UserHuiFunctionChoiceReachesTheDevice)
    {
        build (Protocol::usrdefHui);
        auto& button = panel->parts().surface.channelButton (0);
        click (button);
        ASSERT_EQ (selection.selectedControl, 1);
        EXPECT_TRUE (button.getToggleState());
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 57);
        EXPECT_TRUE (panel->parts().lists.getNumberBox().isEnabled());

        // Must be read before the choice; it is the record that the last check compares against.
        const auto factory = deviceRecord (1);
        choose (panel->parts().lists.getNumberBox(), 2);

        const auto node = getControl (model.getCurrentMap(), 1);
        // Function 2 has the address bytes 0 and 0x42. The choice writes both bytes and the
        // function number to the node, and the table keeps the address in row id - 1.
        EXPECT_EQ (intProperty (node, MappingIds::value1), 0);
        EXPECT_EQ (intProperty (node, MappingIds::value2), 0x42);
        EXPECT_EQ (intProperty (node, MappingIds::value), 2);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        EXPECT_TRUE ((model.getTables().userHuiAddress[0] == HuiAddress { 0, 0x42 }));
        EXPECT_EQ (panel->parts().lists.getTypeBox().getSelectedItemIndex(), 0);
        // The list item is not the byte itself: value2 is 0x42, but the item shown for it is 2.
        EXPECT_EQ (panel->parts().lists.getChannelBox().getSelectedItemIndex(), 2);
        EXPECT_EQ (button.getButtonText(), "Mute.1");

        const auto sent = deviceRecord (1);
        EXPECT_EQ (sent, encodedRecord (1));
        // Without this check the comparison above would also pass if the choice had changed
        // nothing, since both records come from the same model.
        EXPECT_NE (sent, factory);
    }

    TEST_F (Panel, UserMcpTypeAndChannelChoicesReachTheDevice)
    {
        build (Protocol::usrdefMcp);
        auto& button = panel->parts().surface.channelButton (4);   // control 5
        click (button);
        ASSERT_EQ (selection.selectedControl, 5);

        // The type is chosen first because it decides what the number list offers; afterwards item
        // 1 is a controller name.
        choose (panel->parts().lists.getTypeBox(), 1);      // CC
        EXPECT_EQ (panel->parts().lists.getNumberBox().getItemText (1), "1 ) Modulation(GM)");
        choose (panel->parts().lists.getChannelBox(), 5);   // channel 6
        choose (panel->parts().lists.getNumberBox(), 7);

        EXPECT_EQ (button.getButtonText(), "CC7");
        const auto sent = deviceRecord (5);
        EXPECT_EQ (sent, encodedRecord (5));
        // Column 1 of a row is the MIDI status byte: 0xB0 for a controller plus the zero-based
        // channel 5 gives 0xB5. Row 4 belongs to control 5.
        EXPECT_EQ (model.getTables().userMcpTable[4][1], 0xB5);
        EXPECT_EQ (getControl (model.getCurrentMap(), 5)[MappingIds::type].toString(), "cc");
    }

    // In jog mode 0 both jog buttons stand for control 85; both show the new number.
    TEST_F (Panel, JogWheelChoiceKeepsBothJogButtonsCurrent)
    {
        build (Protocol::usrdefMcp);
        auto& jog0 = panel->parts().surface.jogButton (0);
        auto& jog1 = panel->parts().surface.jogButton (1);
        click (jog1);
        EXPECT_TRUE (jog0.getToggleState() && jog1.getToggleState());
        // Selection goes by control, so a click on the second jog button still reports the first
        // button found for control 85.
        ASSERT_EQ (panel->selectedButton(), &jog0);   // the first button of control 85

        choose (panel->parts().lists.getNumberBox(), 9);
        EXPECT_EQ (jog0.getButtonText(), jog1.getButtonText());
        EXPECT_EQ (jog0.getButtonText(), "CC9");   // the factory jog wheel sends a controller
        // Row 84 is control 85, and column 2 holds the number, here the same as the item chosen.
        EXPECT_EQ (model.getTables().userMcpTable[84][2], 9);

        choose (panel->parts().lists.getChannelBox(), 2);
        // The mask keeps the channel, which is the low half of the status byte, and leaves the
        // message type out of the check.
        EXPECT_EQ (model.getTables().userMcpTable[84][1] & 0x0F, 2);
    }

    // The lists show the assignment of a fixed protocol without letting it be edited. Control 1 is
    // number 50 under Mackie and function 57 under Pro Tools, so stale contents would show after
    // the switch.
    TEST_F (Panel, FixedProtocolListsAreFilledButDisabled)
    {
        build (Protocol::mackie);
        click (panel->parts().surface.channelButton (0));
        EXPECT_FALSE (panel->parts().lists.getTypeBox().isEnabled());
        EXPECT_EQ (panel->parts().lists.getTypeBox().getSelectedItemIndex(), 0);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 50);

        // Choosing the protocol keeps the selection and refills the lists under the new one.
        choose (panel->parts().modeBox, 2);
        EXPECT_EQ (model.getProtocol(), Protocol::proTools);
        // Under Pro Tools no item of the type list is selected, which must not keep the number
        // list from showing its function.
        EXPECT_EQ (panel->parts().lists.getTypeBox().getSelectedItemIndex(), -1);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 57);
    }

    TEST_F (Panel, LayerBankAndJogModeButtonsRebindTheirGroups)
    {
        build (Protocol::mackie);
        auto& surface = panel->parts().surface;
        click (surface.channelButton (2));
        click (surface.layerButton (3));
        EXPECT_EQ (selection.selectedControl, 27);
        EXPECT_EQ (surface.channelButton (0).getControlNumber(), 25);

        // The jog-mode button of the current mode switches jog mode off again.
        juce::Button* jogMode2 = nullptr;
        // The jog-mode buttons are found by their number among the surface's children; the cast
        // gives null for labels, which are children too.
        for (auto* child : surface.getChildren())
            if (auto* b = dynamic_cast<MappableButton*> (child); b != nullptr && b->getControlNumber() == 109)
                jogMode2 = b;
        ASSERT_NE (jogMode2, nullptr);
        click (*jogMode2);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 69);
        click (*jogMode2);
        EXPECT_EQ (selection.jogMode, 0);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 85);
        EXPECT_TRUE (surface.jogButton (0).getToggleState() && surface.jogButton (1).getToggleState());
    }

    // A hand-edited map may lack a control's node; its buttons then stand for nothing, but the jog
    // wheel's two buttons still light together when jog mode 0 comes back.
    TEST_F (Panel, AMapWithoutTheJogWheelStillLightsBothJogButtons)
    {
        build (Protocol::usrdefMcp);
        auto controls = model.getCurrentMap().getChildWithName (MappingIds::controls);
        // A ValueTree refers to shared data, so removing the child here changes the model's own
        // map. The null undo manager keeps the removal out of any undo history.
        controls.removeChild (getControl (model.getCurrentMap(), ControlIds::jogWheel), nullptr);

        auto& surface = panel->parts().surface;
        MappableButton* jogMode1 = nullptr;
        for (auto* child : surface.getChildren())
            if (auto* b = dynamic_cast<MappableButton*> (child); b != nullptr && b->getControlNumber() == 108)
                jogMode1 = b;
        ASSERT_NE (jogMode1, nullptr);

        // Two clicks switch mode 1 on and off again. The surface was built while the node still
        // existed, so it takes this round trip to bind the jog buttons anew without it.
        click (*jogMode1);
        click (*jogMode1);
        EXPECT_EQ (selection.jogMode, 0);
        // With no node to bind to, the number is 0, so the lighting checked below cannot depend on
        // finding control 85.
        EXPECT_EQ (surface.jogButton (0).getControlNumber(), 0);
        EXPECT_TRUE (surface.jogButton (0).getToggleState() && surface.jogButton (1).getToggleState());
    }
}

namespace
{
    // What the session changes shows in the panel by the time the session's call returns, made
    // by whoever makes it: the panel's own widgets, the command-line path or a test.
    TEST_F (Panel, ChangesMadeThroughTheSessionShowWhenTheCallReturns)
    {
        build (Protocol::mackie);
        auto parts = panel->parts();
        click (parts.surface.channelButton (2));
        // Later calls name control 3 directly, so it has to be the one whose values the lists
        // show.
        ASSERT_EQ (session.listedControl(), 3);

        // Choosing a family from a fixed protocol also switches the mode to user-defined, which
        // enables the chooser and the lists.
        session.chooseFamily (0);
        EXPECT_EQ (parts.modeBox.getSelectedItemIndex(), 3);
        EXPECT_TRUE (parts.protocolBox.isEnabled());
        EXPECT_TRUE (parts.lists.getNumberBox().isEnabled());
        EXPECT_EQ (parts.lists.getNumberLabel().getText(), "Message Number");

        const auto before = parts.surface.channelButton (2).getButtonText();
        const auto numberBefore = parts.lists.getNumberBox().getSelectedItemIndex();
        // If the list already stood at 77 the choice would change nothing, and the checks after it
        // would prove nothing.
        ASSERT_NE (numberBefore, 77);
        ASSERT_TRUE (session.choose (ValueListId::number, 3, 77).wasOk());
        EXPECT_EQ (parts.lists.getNumberBox().getSelectedItemIndex(), 77);
        EXPECT_NE (parts.surface.channelButton (2).getButtonText(), before);

        // One undo must bring back both the list's item and the button's text, as both follow the
        // same node.
        ASSERT_TRUE (session.undo());
        EXPECT_EQ (parts.lists.getNumberBox().getSelectedItemIndex(), numberBefore);
        EXPECT_EQ (parts.surface.channelButton (2).getButtonText(), before);

        session.chooseMode (2);
        EXPECT_FALSE (parts.protocolBox.isEnabled());
        EXPECT_EQ (parts.lists.getTypeLabel().getText(), "Value1");
        EXPECT_FALSE (parts.lists.getNumberBox().isEnabled());

        session.connect ("Tarvik Zelvix MIDI");
        // This looks for the port's name in the status text, not for whether the connection
        // succeeded.
        EXPECT_TRUE (parts.statusLine.getStatus().description.contains ("Tarvik Zelvix MIDI"))
            << parts.statusLine.getStatus().description;
    }
}
