// Digits typed in an open list: which item they reach, with the items the editor's lists hold.
#include <gtest/gtest.h>
#include "editor/edits/ListTypeAhead.h"

namespace
{
    juce::StringArray numberedItems (int count, const char* format)
    {
        juce::StringArray items;

        for (int i = 0; i < count; ++i)
            items.add (juce::String::formatted (format, i) + " name");

        return items;
    }

    struct Typing
    {
        const char* keys;      // digits typed; a blank is a pause longer than a second
        int expected;          // the position the last key reaches, -1 for none
    };

    TEST (ListTypeAhead, DigitsInQuickSuccessionMakeOneNumber)
    {
        const auto numbers = numberedItems (128, "%-2d)");    // "0 ) name" ... "127) name"

        const Typing cases[] {
            { "6", 6 }, { "60", 60 }, { "127", 127 }, { "007", 7 },
            { "6 0", 0 },              // after a pause the 0 is a number of its own
            { "612", 2 },              // 612 names no item: the 2 starts afresh
            { "9999", 99 },            // 999 names no item: the third 9 starts afresh, the fourth joins it
        };

        for (const auto& c : cases)
        {
            ListTypeAhead typeAhead;
            juce::uint32 time = 10000;
            int reached = -2;

            for (const auto* k = c.keys; *k != 0; ++k)
            {
                if (*k == ' ')
                {
                    time += ListTypeAhead::pauseMs + 1;
                    continue;
                }

                reached = typeAhead.type ((juce::juce_wchar) *k, time, numbers);
                time += 200;
            }

            EXPECT_EQ (reached, c.expected) << "typed \"" << c.keys << "\"";
        }
    }

    TEST (ListTypeAhead, ItemsOfEveryListShape)
    {
        // Channels are plain numbers from 1; HUI bytes are widened with a blank; a list may not
        // hold the number at all.
        juce::StringArray channels;

        for (int i = 1; i <= 16; ++i)
            channels.add (juce::String (i));

        EXPECT_EQ (positionOfNumber (channels, 1), 0);
        EXPECT_EQ (positionOfNumber (channels, 16), 15);
        EXPECT_EQ (positionOfNumber (channels, 0), -1);
        EXPECT_EQ (positionOfNumber (numberedItems (8, "%2d) 0x%02X"), 5), 5);
        EXPECT_EQ (leadingNumber (" 5) 0x05"), 5);
        EXPECT_EQ (leadingNumber ("(please select a control)"), -1);

        ListTypeAhead typeAhead;
        EXPECT_EQ (typeAhead.type ('x', 0, channels), -1) << "not a digit";
        EXPECT_EQ (typeAhead.type ('3', 0, {}), -1) << "an empty list";
    }
}
