// The surface's keyboard use through real key events on a window's peer: the arrows, Tab and
// Space, and the panel's own keys from a focused surface button.
#include <gtest/gtest.h>
#include "model/MappingIds.h"
#include "support/PanelHarness.h"

namespace
{
    // Puts the harness's panel in a real desktop window and sends keys to that window's peer, so
    // the checks see both where the focus went and what the selection, the map and the lists made
    // of it.
    struct SurfaceKeys : PanelHarness {};

    // Real key events through the window's peer, as the system delivers them.
    TEST_F (SurfaceKeys, ArrowsTabAndSpaceSelectOnTheSurfaceAndFillTheLists)
    {
        build (Protocol::usrdefMcp);
        juce::Component window;
        window.setSize (panel->getWidth(), panel->getHeight());
        window.addAndMakeVisible (*panel);
        // A component has a peer of its own only on the desktop, and JUCE gives the focus only to
        // one that is showing, so this and setVisible come before the first grabKeyboardFocus.
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
        settle (100);

        auto& surface = panel->parts().surface;
        surface.channelButton (0).grabKeyboardFocus();
        ASSERT_TRUE (surface.channelButton (0).hasKeyboardFocus (false));
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        const auto key = [&] (int code, juce::ModifierKeys modifiers = {})
        {
            peer->handleKeyPress (juce::KeyPress (code, modifiers, 0));
            settle();
        };

        key (juce::KeyPress::rightKey);
        EXPECT_TRUE (surface.channelButton (1).hasKeyboardFocus (false));
        // The channels lie four to a row: down from index 1 lands on 1 + 4 = 5. The first up then
        // returns to 1 and the second leaves the channels.
        key (juce::KeyPress::downKey);
        EXPECT_TRUE (surface.channelButton (5).hasKeyboardFocus (false));
        key (juce::KeyPress::upKey);
        key (juce::KeyPress::upKey);
        EXPECT_TRUE (surface.layerButton (1).hasKeyboardFocus (false)) << "the layer button above the channels";

        key (juce::KeyPress::spaceKey);
        EXPECT_EQ (selection.currentLayer, 1);
        // Moving the focus selected nothing, so the remembered position is still 0: 1 * 8 + 0 + 1
        // = 9. Position 1 would have given 10.
        EXPECT_EQ (selection.selectedControl, 9) << "a layer button selects the channel button at the remembered position";

        key (juce::KeyPress::tabKey);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_NE (focused, nullptr);
        EXPECT_EQ (focused->getParentComponent(), &surface);

        surface.channelButton (3).grabKeyboardFocus();
        key (juce::KeyPress::returnKey);
        // Return selects as Space does: index 3 on layer 1 is 8 + 3 + 1 = 12.
        EXPECT_EQ (selection.selectedControl, 12);
        EXPECT_GT (panel->parts().lists.getNumberBox().getNumItems(), 0);
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), intProperty (getControl (model.getCurrentMap(), 12), MappingIds::value));
        EXPECT_TRUE (panel->parts().lists.getNumberBox().isEnabled());

        // The panel's own keys still arrive from a focused surface button.
        key ('r');
        key ('z', juce::ModifierKeys::commandModifier);
        // Still empty here, so the one title found below comes from S alone.
        EXPECT_EQ (dialogs.warningTitles.size(), 0);
        key ('s');
        EXPECT_EQ (dialogs.warningTitles.joinIntoString ("|"), "Send Mapping");

        // The panel belongs to the fixture and outlives this local window, so it is taken out
        // before the window goes.
        window.removeChildComponent (panel.get());
    }
}
