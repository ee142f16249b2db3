/*
 * Feeds byte strings to the UTF-8 check and compares its yes or no with the expected answer. The
 * first test runs a table of whole strings, the second gives one buffer three different lengths.
 * Both pass pointer and length separately, so a NUL or a cut sequence reaches the check as it is.
 */
#include <gtest/gtest.h>
#include "shell/XmlText.h"

#include <string>

namespace
{
    TEST (Utf8Check, AcceptsWellFormedTextAndRejectsEveryMalformedSequence)
    {
        struct Case { const char* what; std::string bytes; bool wellFormed; };

        // The NUL case gives its length of 3 because a std::string made from a plain literal would
        // stop at the NUL. The literal "\xc3" "a" is split because the hex escape would otherwise
        // take the a as another digit.
        const Case cases[] {
            { "empty", "", true },
            { "ASCII", "<firmwares/>", true },
            { "two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", true },
            { "highest code point", "\xf4\x8f\xbf\xbf", true },
            { "NUL byte", std::string ("a\0b", 3), false },
            { "stray continuation byte", "a\x80", false },
            { "lead byte without continuation", "\xc3" "a", false },
            { "two-byte sequence cut off at the end", "abc\xc3", false },
            { "three-byte sequence cut off at the end", "abc\xe2\x82", false },
            { "four-byte sequence cut off at the end", "abc\xf0\x9f\x8e", false },
            { "overlong two-byte form", "\xc0\xbc", false },
            { "overlong three-byte form", "\xe0\x80\xbc", false },
            { "UTF-16 surrogate", "\xed\xa0\x80", false },
            { "above U+10FFFF", "\xf4\x90\x80\x80", false },
            { "five-byte lead", "\xf8\x88\x80\x80\x80", false },
            { "0xff", "\xff", false },
        };

        for (auto& c : cases)
            EXPECT_EQ (xmltext::isWellFormedUtf8 (c.bytes.data(), c.bytes.size()), c.wellFormed) << c.what;
    }

    TEST (Utf8Check, LooksNoFurtherThanTheGivenLength)
    {
        // A well-formed sequence that continues past the given length counts as cut off.
        const char text[] = "ab\xe2\x82\xac";
        EXPECT_TRUE (xmltext::isWellFormedUtf8 (text, 5));
        // Bytes 2 to 4 hold the three-byte sequence, so length 4 leaves e2 82 without its last
        // byte.
        EXPECT_FALSE (xmltext::isWellFormedUtf8 (text, 4));
        EXPECT_TRUE (xmltext::isWellFormedUtf8 (text, 2));
    }
}
