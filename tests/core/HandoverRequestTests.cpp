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
}
#endif
