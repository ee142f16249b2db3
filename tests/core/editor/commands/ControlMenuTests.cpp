// The control's menu: what it greys and why.

#include <gtest/gtest.h>
#include "editor/commands/ControlMenu.h"
#include "editor/session/FreshSession.h"

namespace
{
    TEST (ControlMenu, GreysWhatCannotApplyAndSaysWhy)
    {
        // Returns a copy of the item, so a result such as groups below does not depend on menu
        // staying unchanged.
        auto find = [] (const std::vector<ControlMenuItem>& menu, ControlCommand command)
        {
            return *std::find_if (menu.begin(), menu.end(), [command] (const auto& i) { return i.command == command; });
        };

        FreshSession session;
        auto menu = controlMenu (session, 3);
        // Checked as fatal because the lines below index up to menu[7].
        ASSERT_EQ (menu.size(), 8u);

        // The last three work on the whole map, whatever it is: its picture, the map library and
        // the device monitor.
        EXPECT_EQ (menu[5].command, ControlCommand::exportPicture);
        EXPECT_TRUE (menu[5].startsSection);
        EXPECT_EQ (menu[6].command, ControlCommand::mapLibrary);
        EXPECT_EQ (menu[7].command, ControlCommand::deviceMonitor);
        EXPECT_TRUE (menu[5].enabled && menu[6].enabled && menu[7].enabled);
        // Drops the three map-wide items just checked, leaving the five that edit a control and
        // must all be greyed on the read-only map a new session starts with.
        menu.resize (5);

        for (const auto& item : menu)
        {
            EXPECT_FALSE (item.enabled) << item.text;
            EXPECT_TRUE (item.reason.endsWith ("the Mackie map is read-only")) << item.reason;
        }

        session.chooseProtocol (Protocol::usrdefMcp);
        // The menu describes the session at the time of the call, so it is built again after a
        // change of protocol or a copy.
        menu = controlMenu (session, 3);
        EXPECT_TRUE (find (menu, ControlCommand::copy).enabled);
        EXPECT_EQ (find (menu, ControlCommand::paste).reason, "Paste: nothing is copied yet");
        EXPECT_TRUE (find (menu, ControlCommand::fillSeries).enabled);
        EXPECT_EQ (find (menu, ControlCommand::resetControl).reason, "Reset: Channel 3, layer 1 already sends its factory message");
        EXPECT_EQ (controlMenu (session, 47)[3].reason, "Fill series: Record arm belongs to no group of controls");

        session.chooseProtocol (Protocol::usrdefHui);
        // The copied values come from control 78 and include a Value1 of 0x40. Control 3 is a
        // button, which cannot take it, so the refusal depends on the target and not just on
        // something having been copied.
        session.copyControl (78);
        menu = controlMenu (session, 3);
        EXPECT_EQ (find (menu, ControlCommand::paste).reason, "Paste: a button takes no Value1 0x40");
        EXPECT_EQ (find (menu, ControlCommand::fillSeries).reason, "Fill series: only the User Define (MCP) map takes number series");

        const auto groups = find (menu, ControlCommand::pasteToGroup);
        // Pasting to a group stays available even though pasting to control 3 itself is refused:
        // one group that accepts the copied values is enough, here the bank knobs.
        EXPECT_TRUE (groups.enabled);
        ASSERT_EQ (groups.subItems.size(), 5u);
        for (const auto& sub : groups.subItems)
            EXPECT_EQ (sub.enabled, sub.group == PasteGroup::bankKnobs) << sub.text;
    }
}
