/*
 * Fixes how text turns into enumeration values and integers, and how enumeration values turn back
 * into text. Unknown text yields a fallback value rather than an error, while formatting a value
 * outside the list yields an empty string. Trimming and case rules differ between the
 * enumerations, so one parser's rule must not be carried over to another. The control kinds are
 * derived from the id alone.
 */
#include <gtest/gtest.h>
#include "model/Controls.h"

namespace
{
    struct ProtocolCase { const char* key; Protocol expected; };

    TEST (ProtocolKeys, ParseTrimsButComparesCaseExactly)
    {
        // Surrounding spaces, tabs and newlines are dropped, but "Logic" with a capital is unknown
        // and becomes mackie, as do the empty and unheard-of keys.
        const ProtocolCase cases[] {
            { "mackie", Protocol::mackie },       { "logic", Protocol::logic },
            { " logic ", Protocol::logic },       { "Logic", Protocol::mackie },
            { "pro-tools", Protocol::proTools },  { "usrdef-mcp", Protocol::usrdefMcp },
            { "usrdef-hui", Protocol::usrdefHui }, { "", Protocol::mackie },
            { "nonsense", Protocol::mackie },     { "\tusrdef-hui\n", Protocol::usrdefHui },
        };

        for (const auto& c : cases)
            EXPECT_EQ (fromKey<Protocol> (c.key), c.expected) << "key '" << c.key << "'";
    }

    TEST (ProtocolKeys, FormattingOutsideTheListIsEmpty)
    {
        EXPECT_EQ (toKey (Protocol::proTools), "pro-tools");
        EXPECT_EQ (toKey ((Protocol) 7), "");
        EXPECT_EQ (toKey ((Protocol) -1), "");
        EXPECT_EQ (displayName (Protocol::logic), "Logic Pro");
        EXPECT_EQ (displayName (Protocol::usrdefHui), "User Define");
        EXPECT_EQ (displayName ((Protocol) 5), "");
    }

    TEST (ProtocolKeys, DerivedValues)
    {
        struct Row { Protocol p; bool hui, user; int family; };
        // The two user-defined protocols share family 3 although only one of them is HUI, so the
        // family index cannot stand in for the HUI test.
        const Row rows[] {
            { Protocol::mackie, false, false, 0 },   { Protocol::logic, false, false, 1 },
            { Protocol::proTools, true, false, 2 },  { Protocol::usrdefMcp, false, true, 3 },
            { Protocol::usrdefHui, true, true, 3 },
        };

        for (const auto& r : rows)
        {
            EXPECT_EQ (isHuiFamily (r.p), r.hui) << toKey (r.p);
            EXPECT_EQ (isUserDefined (r.p), r.user) << toKey (r.p);
            EXPECT_EQ (familyIndex (r.p), r.family) << toKey (r.p);
        }
    }

    TEST (OtherKeys, EachEnumerationParsesByItsOwnRule)
    {
        EXPECT_EQ (fromKey<DawMode> (" studio-one "), DawMode::studioOne);
        EXPECT_EQ (fromKey<DawMode> ("Reaper"), DawMode::midiValues);
        EXPECT_EQ (toKey ((DawMode) 12), "");
        EXPECT_EQ (toKey (DawMode::audition), "audition");

        // Kinds ignore case and surrounding spaces and accept the longer "main-" spellings, but
        // fader is written back in its short form. Unknown text becomes a button.
        EXPECT_EQ (fromKey<ControlKind> ("MAIN-FADER"), ControlKind::fader);
        EXPECT_EQ (fromKey<ControlKind> (" Main-Knob "), ControlKind::knob);
        EXPECT_EQ (fromKey<ControlKind> ("Jog-Wheel"), ControlKind::jogWheel);
        EXPECT_EQ (fromKey<ControlKind> ("wheel"), ControlKind::button);
        EXPECT_EQ (toKey (ControlKind::fader), "fader");

        EXPECT_EQ (fromKey<MessageType> ("cc"), MessageType::cc);
        // Message types are neither trimmed nor case-folded, so a stray space turns cc into note.
        EXPECT_EQ (fromKey<MessageType> (" cc"), MessageType::note);
        EXPECT_EQ (fromKey<MessageType> ("CC"), MessageType::note);
        EXPECT_EQ (fromKey<MessageType> ("pitch"), MessageType::pitch);
    }

    TEST (MessageTypes, NibblesMapToKeys)
    {
        // The nibble is the upper half of a MIDI status byte: 0xB0 >> 4 is 11, a control change.
        // Note-off, 8, has no key.
        EXPECT_EQ (messageTypeKeyOfNibble (9), "note");
        EXPECT_EQ (messageTypeKeyOfNibble (11), "cc");
        EXPECT_EQ (messageTypeKeyOfNibble (14), "pitch");
        EXPECT_EQ (messageTypeKeyOfNibble (8), "");
        EXPECT_EQ (messageTypeIndexOfNibble (12), -1);
    }

    TEST (Controls, KindFollowsFromTheId)
    {
        struct Row { int id; ControlKind kind; };
        // Rows sit on both sides of each change of kind: jog wheel for 68 to 71 and 85, knob for
        // 76 to 84, fader for 87. The ids tried outside 1 to 87 count as buttons.
        const Row rows[] {
            { 0, ControlKind::button },  { 1, ControlKind::button },   { 67, ControlKind::button },
            { 68, ControlKind::jogWheel }, { 71, ControlKind::jogWheel }, { 72, ControlKind::button },
            { 75, ControlKind::button }, { 76, ControlKind::knob },    { 84, ControlKind::knob },
            { 85, ControlKind::jogWheel }, { 86, ControlKind::button }, { 87, ControlKind::fader },
            { 88, ControlKind::button }, { -5, ControlKind::button },
        };

        for (const auto& r : rows)
            EXPECT_EQ (kindOfControl (r.id), r.kind) << "id " << r.id;
    }

    TEST (Controls, IntegerPropertiesReadDecimalTextLikeVar)
    {
        juce::ValueTree node ("control");
        // Text values are what ValueTree::fromXml makes of attributes. Leading space is skipped
        // and reading stops at the first character that is no digit, so " -12x" gives -12 and
        // "abc" gives 0.
        node.setProperty ("chan", "3", nullptr);
        node.setProperty ("value", "abc", nullptr);
        node.setProperty ("value1", " -12x", nullptr);
        node.setProperty ("value2", "-2147483648", nullptr);
        node.setProperty ("id", 42, nullptr);

        EXPECT_EQ (intProperty (node, "chan"), 3);
        EXPECT_EQ (intProperty (node, "value"), 0);
        EXPECT_EQ (intProperty (node, "value1"), -12);
        EXPECT_EQ (intProperty (node, "value2"), std::numeric_limits<int>::min());
        EXPECT_EQ (intProperty (node, "id"), 42);
        // The third argument is returned when the property is absent or the tree itself is
        // invalid.
        EXPECT_EQ (intProperty (node, "missing", 1), 1);
        EXPECT_EQ (intProperty ({}, "chan", 7), 7);
    }
}
