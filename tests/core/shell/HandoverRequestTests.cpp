// The handover's lines: each side proves that it knows the secret without ever sending it, a
// proof or a request counts for its own connection only, and every path comes back whole.

#include "shell/HandoverRequest.h"
#include <gtest/gtest.h>

// The handover runs where JUCE's own single-instance mechanism cannot tell the running program;
// on Windows it can, and these paths are not absolute there.
#if ! JUCE_WINDOWS
namespace
{
    using Files = std::optional<juce::Array<juce::File>>;

    // One connection's exchange with a secret of its own, as the two sides make it.
    struct HandoverRequest : ::testing::Test
    {
        const juce::String secret = handover::freshRandomHex();
        const handover::Exchange exchange { handover::freshRandomHex(), handover::freshRandomHex() };

        // A request line whose tag is right for its words, so that only what follows the tag decides.
        juce::String provedLine (const juce::String& verb, const juce::String& paths) const
        {
            return verb + " " + handover::requestTag (secret, exchange, verb + paths) + paths;
        }
    };

TEST_F (HandoverRequest, BothSidesProveTheSecretAndNeitherSendsIt)
{
    ASSERT_EQ (secret.length(), 64);
    EXPECT_NE (secret, handover::freshRandomHex());
    EXPECT_TRUE (secret.containsOnly ("0123456789abcdef"));

    const auto hello = handover::helloFor (exchange.launchNonce);
    EXPECT_EQ (handover::nonceOfHello (hello), std::optional<juce::String> (exchange.launchNonce));

    const auto proof = handover::proofFor (secret, exchange);
    EXPECT_EQ (handover::editorNonceOfProof (proof, secret, exchange.launchNonce), std::optional<juce::String> (exchange.editorNonce));

    const juce::Array<juce::File> files { juce::File ("/a b/c.mapora"), juce::File ("/d.mapora") };
    const auto request = handover::requestFor (secret, exchange, files);
    EXPECT_TRUE (request.startsWith ("open "));
    EXPECT_TRUE (request.endsWith (" /a%20b/c.mapora /d.mapora"));
    EXPECT_EQ (handover::filesOfRequest (request, secret, exchange), Files (files));
    EXPECT_EQ (handover::filesOfRequest (handover::requestFor (secret, exchange, {}), secret, exchange), Files (juce::Array<juce::File>()));

    for (const auto& line : { hello, proof, request })
        EXPECT_FALSE (line.contains (secret)) << line;
}

TEST_F (HandoverRequest, AProofCountsOnlyFromTheSecretAndForThisLaunch)
{
    // What a listener that has no secret can send: a proof made for another launch's nonce (it
    // may ask the running editor for one of its own), one made with another secret, one altered.
    const auto proof = handover::proofFor (secret, exchange);
    const auto tag = proof.fromLastOccurrenceOf (" ", false, false);
    const handover::Exchange otherLaunch { handover::freshRandomHex(), exchange.editorNonce };

    const juce::String refused[] {
        handover::proofFor (secret, otherLaunch),
        handover::proofFor (handover::freshRandomHex(), exchange),
        "proof " + exchange.editorNonce + " " + tag.replaceSection (0, 1, tag[0] == '0' ? "1" : "0"),
        "proof " + exchange.editorNonce + " " + tag.toUpperCase(),
        "proof " + handover::freshRandomHex() + " " + tag,
        "proof " + exchange.editorNonce + "  " + tag,
        proof + " x",
        "Proof " + exchange.editorNonce + " " + tag,
        "proof " + exchange.editorNonce,
        "raised",
        "",
    };

    for (const auto& line : refused)
        EXPECT_FALSE (handover::editorNonceOfProof (line, secret, exchange.launchNonce).has_value()) << line;

    for (const auto& badSecret : { juce::String(), secret.toUpperCase(), secret.dropLastCharacters (2) })
        EXPECT_FALSE (handover::editorNonceOfProof (handover::proofFor (badSecret, exchange), badSecret, exchange.launchNonce).has_value())
            << "a secret of another form matches nothing: " << badSecret;
}

TEST_F (HandoverRequest, OnlyARequestOfItsOwnFormProvedForThisConnectionCarriesFiles)
{
    const auto request = handover::requestFor (secret, exchange, { juce::File ("/a.mapora") });
    const auto tag = request.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    const juce::String refused[] {
        handover::requestFor (secret, { exchange.launchNonce, handover::freshRandomHex() }, { juce::File ("/a.mapora") }),   // another connection's
        handover::requestFor (handover::freshRandomHex(), exchange, { juce::File ("/a.mapora") }),
        "open " + tag + " /b.mapora",                                    // a path other than the proved one
        "open " + tag + " /a.mapora /b.mapora",
        "raise " + tag,
        "open " + handover::proofFor (secret, exchange).fromLastOccurrenceOf (" ", false, false) + " /a.mapora",   // the editor's own digest
        "open " + secret + " /a.mapora",                                 // the old form, with the secret itself
        "raise " + secret,
        provedLine ("open", ""),                                         // no file
        provedLine ("open", " "),
        provedLine ("open", " relative.mapora"),                         // not absolute
        provedLine ("open", " /a%2"),                                    // a cut escape
        provedLine ("open", " /a%zz"),                                   // not hexadecimal
        provedLine ("open", " /a%0Ab.mapora"),                           // a line break in the path
        provedLine ("open", " /a%FF%FE.mapora"),                         // not UTF-8
        provedLine ("open", "  /a.mapora"),                              // two blanks
        provedLine ("raise", " /a.mapora"),
        provedLine ("Open", " /a.mapora"),
        provedLine ("raise", " "),
        "",
    };

    for (const auto& r : refused)
        EXPECT_FALSE (handover::filesOfRequest (r, secret, exchange).has_value()) << r;

    EXPECT_EQ (handover::filesOfRequest (request, secret, exchange), Files (juce::Array<juce::File> { juce::File ("/a.mapora") }));
    EXPECT_FALSE (handover::filesOfRequest (handover::requestFor ({}, exchange, {}), {}, exchange).has_value())
        << "an empty secret matches nothing";
}

TEST (HandoverLines, TheDigestsStayHmacSha512256OverTheirTexts)
{
    // A launch of one build may meet an editor of another (one updated while the other ran): the
    // lines' digests are fixed, HMAC-SHA-512-256 keyed with the secret's bytes.
    const juce::String secret (juce::String::repeatedString ("5a", 32));
    const handover::Exchange exchange { juce::String::repeatedString ("01", 32), juce::String::repeatedString ("e2", 32) };

    EXPECT_EQ (handover::proofFor (secret, exchange),
               "proof " + exchange.editorNonce + " b4bb8c2a69624c8c2b3395c8772fcbb70105b6aa01d666e5f17d2f0225eccce0");
    EXPECT_EQ (handover::requestFor (secret, exchange, { juce::File ("/a.mapora") }),
               "open 5d45c9bf19f131a06247a4b7317dfa47486918024b9d1c10ccf66edf18f52e41 /a.mapora");
}

TEST_F (HandoverRequest, AHelloCarriesOneNonceOfItsOwnForm)
{
    EXPECT_EQ (handover::nonceOfHello ("hello " + exchange.launchNonce), std::optional<juce::String> (exchange.launchNonce));

    for (const auto& line : { juce::String ("hello"), "hello " + exchange.launchNonce.dropLastCharacters (1),
                              "hello " + exchange.launchNonce.toUpperCase(), "hello " + exchange.launchNonce + " x",
                              "hello  " + exchange.launchNonce, "Hello " + exchange.launchNonce, "raise " + exchange.launchNonce,
                              juce::String() })
        EXPECT_FALSE (handover::nonceOfHello (line).has_value()) << line;
}

TEST_F (HandoverRequest, BytesThatAreNotUtf8AreNoLine)
{
    // Anyone may connect to the port and send these; read as text, they led JUCE's splitting of
    // the line into words past the end of its buffer.
    const char bytes[] = "277\xa0" "7777777777\xff\xff\xff\xff" "55\xff\xff" "55555555&\x02";
    const auto line = handover::lineOfBytes (bytes, sizeof (bytes) - 1);
    EXPECT_TRUE (line.isEmpty());
    EXPECT_FALSE (handover::filesOfRequest (line, secret, exchange).has_value());
    EXPECT_FALSE (handover::nonceOfHello (line).has_value());

    const char request[] = "raise abc";
    EXPECT_EQ (handover::lineOfBytes (request, sizeof (request) - 1), "raise abc");
}
}
#endif
