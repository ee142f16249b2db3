// Reset this control: one control back to its factory message.

#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "editor/session/SentMapping.h"

namespace
{
    // An untouched session gives the reference stream. Three controls are edited and then reset
    // one at a time, and the stream must end up equal to that reference.
    TEST (ResetControl, PutsBackTheFactoryMessageOfOneControlOnly)
    {
        for (auto p : { Protocol::usrdefMcp, Protocol::usrdefHui })
        {
            FreshSession factory;
            factory.chooseProtocol (p);
            const auto factoryStream = SentMapping::streamOf (factory.model());

            FreshSession session;
            session.chooseProtocol (p);
            ASSERT_TRUE (session.choose (ValueListId::number, 5, 20).wasOk());
            ASSERT_TRUE (session.choose (ValueListId::number, 6, 21).wasOk());
            // Control 68 is a jog key and is edited in jog mode 1. The mode then goes back to 0,
            // so the later reset of 68 has to work outside the mode it was edited in.
            session.setJogMode (1);
            ASSERT_TRUE (session.choose (ValueListId::number, 68, 9).wasOk());
            session.setJogMode (0);
            const auto edited = session.model().getTables();

            EXPECT_FALSE (hasFactoryAssignment (session.model(), 5));
            const auto report = session.resetControl (5);
            ASSERT_TRUE (report.result.wasOk());
            EXPECT_EQ (report.text, "Reset Channel 5, layer 1 to its factory message");
            EXPECT_TRUE (hasFactoryAssignment (session.model(), 5));
            EXPECT_FALSE (hasFactoryAssignment (session.model(), 6));
            // Row 5 belongs to control 6, whose edit must outlive the reset of its neighbour,
            // control 5.
            EXPECT_EQ (session.model().getTables().userMcpTable[5], edited.userMcpTable[5]);

            ASSERT_TRUE (session.resetControl (6).result.wasOk());
            ASSERT_TRUE (session.resetControl (68).result.wasOk());
            // Equal streams show that none of the three edits, the jog key's included, is left in
            // what is sent.
            EXPECT_EQ (SentMapping::streamOf (session.model()), factoryStream) << toKey (p);
            EXPECT_EQ (getControl (session.model().getCurrentMap(), 5).toXmlString(),
                       getControl (factory.model().getCurrentMap(), 5).toXmlString()) << toKey (p);
        }

        FreshSession session;
        // A fresh session with no protocol chosen is on the Mackie map, where a reset is refused
        // with this text.
        EXPECT_EQ (session.resetControl (5).text, "Reset: the Mackie map is read-only");
    }
}
