// The handover request's form: only a request of its own form with the secret carries files, and
// every path comes back whole.

#include "shell/HandoverRequest.h"
#include <gtest/gtest.h>

// The handover runs where JUCE's own single-instance mechanism cannot tell the running program;
// on Windows it can, and these paths are not absolute there.
#if ! JUCE_WINDOWS
namespace
{
TEST (HandoverRequest, OnlyARequestOfItsOwnFormWithTheSecretCarriesFiles)
{
    const juce::String secret (juce::String::repeatedString ("ab", 32));
    const juce::Array<juce::File> files { juce::File ("/a b/c.mapora") };
    const auto request = handover::requestFor (secret, files);
    EXPECT_EQ (request, "open " + secret + " /a%20b/c.mapora");
    EXPECT_EQ (handover::filesOfRequest (request, secret), std::optional<juce::Array<juce::File>> (files));
    EXPECT_EQ (handover::filesOfRequest ("raise " + secret, secret), std::optional<juce::Array<juce::File>> (juce::Array<juce::File>()));

    const juce::String refused[] {
        "open " + secret,                                   // no file
        "open " + secret + " relative.mapora",              // not absolute
        "open " + secret + " /a%2",                         // a cut escape
        "open " + secret + " /a%zz",                        // not hexadecimal
        "open " + secret + " /a%0Ab.mapora",                // a line break in the path
        "open " + secret + " /a%FF%FE.mapora",              // not UTF-8
        "open " + secret + "  /a.mapora",                   // two blanks
        "open " + secret.dropLastCharacters (1) + "c /a.mapora",
        "open /a.mapora",
        "raise " + secret + " /a.mapora",
        "Open " + secret + " /a.mapora",
        "",
    };

    for (const auto& r : refused)
        EXPECT_FALSE (handover::filesOfRequest (r, secret).has_value()) << r;

    EXPECT_FALSE (handover::filesOfRequest ("raise ", {}).has_value()) << "an empty secret matches nothing";
}

TEST (HandoverRequest, BytesThatAreNotUtf8AreNoRequest)
{
    // Anyone may connect to the port and send these; read as text, they led JUCE's splitting of
    // the line into words past the end of its buffer.
    const char bytes[] = "277\xa0" "7777777777\xff\xff\xff\xff" "55\xff\xff" "55555555&\x02";
    const auto line = handover::lineOfBytes (bytes, sizeof (bytes) - 1);
    EXPECT_TRUE (line.isEmpty());
    EXPECT_FALSE (handover::filesOfRequest (line, juce::String::repeatedString ("ab", 32)).has_value());

    const char request[] = "raise abc";
    EXPECT_EQ (handover::lineOfBytes (request, sizeof (request) - 1), "raise abc");
}
}
#endif
