// The panel's protocol choices and what they show, and the selection rules of each group of
// surface buttons (layers, knob banks, jog modes), as a user clicks them.
#include <gtest/gtest.h>
#include "model/MappingIds.h"
#include "support/PanelHarness.h"

namespace
{
    using PanelCommands = PanelHarness;

    // One expected row for the table test. The row's index is the mode item chosen, and
    // familyEnabled says whether the family chooser can be used under that mode.
    struct Shown
    {
        const char* type;
        const char* channel;
        const char* number;
        bool familyEnabled;
    };

    // Walks the mode items in order with one control selected. The order matters: the loop ends on
    // item 3, and the checks after it start from that user-defined state.
    TEST_F (PanelCommands, EachModeChoiceGivesItsLabelsAndLists)
    {
        build (Protocol::mackie);
        // The lists describe the selected control and have no items until one is clicked, so
        // without this click the item count check in the loop would fail.
        click (panel->parts().surface.channelButton (0));

        // Mode items 0-3, then the family chooser's HUI item.
        const Shown expected[] { { "Message Type", "Channel", "Message Number", false },
                                 { "Message Type", "Channel", "Function", false },
                                 { "Value1", "Value2", "Function", false },
                                 { "Message Type", "Channel", "Message Number", true } };

        for (int mode = 0; mode < 4; ++mode)
        {
            choose (panel->parts().modeBox, mode);
            EXPECT_EQ (panel->parts().lists.getTypeLabel().getText(), expected[mode].type) << mode;
            EXPECT_EQ (panel->parts().lists.getChannelLabel().getText(), expected[mode].channel) << mode;
            EXPECT_EQ (panel->parts().lists.getNumberLabel().getText(), expected[mode].number) << mode;
            EXPECT_EQ (panel->parts().protocolBox.isEnabled(), expected[mode].familyEnabled) << mode;

            // Only the user-defined protocols can be edited.
            EXPECT_EQ (panel->parts().lists.getNumberBox().isEnabled(), mode == 3) << mode;
            // A disabled list must still be filled, so that a fixed protocol's assignments can be
            // read.
            EXPECT_GT (panel->parts().lists.getNumberBox().getNumItems(), 0) << mode;
        }

        // No family has been chosen yet in this test, so item 3 gives the MCP one. Its labels are
        // those of row 3; the HUI family under the same mode item has labels of its own.
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefMcp);
        choose (panel->parts().protocolBox, 1);
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->parts().lists.getTypeLabel().getText(), "Value1");
        EXPECT_EQ (panel->parts().lists.getNumberLabel().getText(), "Function");
        EXPECT_TRUE (panel->parts().lists.getNumberBox().isEnabled());

        // "User Define" comes back in the family used last.
        choose (panel->parts().modeBox, 0);
        // Leaving for item 0 and coming back must not fall back to the MCP family that the loop
        // got from this same item.
        choose (panel->parts().modeBox, 3);
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (panel->parts().protocolBox.getSelectedItemIndex(), 1);
    }

    // A layer holds eight consecutive controls, so position p in layer n is control 8n + p + 1.
    // Position 2 is control 3 in layer 0 and 8 * 3 + 2 + 1 = 27 in layer 3.
    TEST_F (PanelCommands, LayerButtonSelectsTheChannelAtTheRememberedPosition)
    {
        build (Protocol::mackie);
        auto& surface = panel->parts().surface;
        click (surface.channelButton (2));
        ASSERT_EQ (selection.channelPosition, 2);

        // Layer button ids start at 100, so 103 stands for layer 3.
        click (*surfaceButtonWithId (103));
        EXPECT_EQ (selection.currentLayer, 3);
        EXPECT_EQ (selection.selectedControl, 27);

        for (int p = 0; p < 8; ++p)
            EXPECT_EQ (surface.channelButton (p).getControlNumber(), 25 + p);

        EXPECT_TRUE (surface.channelButton (2).getToggleState());
        EXPECT_TRUE (surfaceButtonWithId (103)->getToggleState());
        // The selected button is still the same widget; what changed is the control it is bound
        // to.
        EXPECT_EQ (panel->selectedButton(), &surface.channelButton (2));
    }

    // The knob positions map to two separate runs of ids in each bank: 77-80 and 63-66 in the
    // lower, 81-84 and 72-75 in the upper. Position 5 is therefore 64 or 73, and switching banks
    // has to go through the position, not add an offset to the id.
    TEST_F (PanelCommands, BankButtonTwiceReturnsToTheLowerBank)
    {
        build (Protocol::mackie);
        auto& surface = panel->parts().surface;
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

        // Both halves are checked, since positions 0-3 and 4-7 come from different runs of ids.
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
        auto& surface = panel->parts().surface;
        auto& bank = *surfaceButtonWithId (105);
        // The bank must be switched before control 73 is looked up, because the knob buttons carry
        // the ids of the bank now shown and in the lower bank none of them has that number.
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

    // Ids 108, 109 and 110 choose jog modes 1, 2 and 3. A mode binds the two jog buttons to a pair
    // of controls, 70 and 71 in mode 3, while mode 0 binds both to control 85.
    TEST_F (PanelCommands, JogModeButtonOfTheCurrentModeTurnsJogModeOff)
    {
        build (Protocol::usrdefMcp);
        auto& surface = panel->parts().surface;
        auto& mode3 = *surfaceButtonWithId (110);
        click (mode3);
        EXPECT_EQ (selection.jogMode, 3);
        EXPECT_EQ (surface.jogButton (0).getControlNumber(), 70);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 71);

        // Choosing a side selects within the mode and must leave the mode's own button lit.
        click (surface.jogButton (1));
        EXPECT_EQ (selection.jogSide, 1);
        EXPECT_TRUE (mode3.getToggleState());

        // The second click also moves the selection: control 71 has no button in mode 0, so the
        // jog wheel's control 85 becomes the selected one.
        click (mode3);
        EXPECT_EQ (selection.jogMode, 0);
        EXPECT_FALSE (mode3.getToggleState());
        EXPECT_EQ (surface.jogButton (0).getControlNumber(), 85);
        EXPECT_EQ (surface.jogButton (1).getControlNumber(), 85);
        EXPECT_TRUE (surface.jogButton (0).getToggleState() && surface.jogButton (1).getToggleState());
        EXPECT_EQ (selection.selectedControl, 85);
    }

}
