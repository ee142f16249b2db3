/*
 * Signs data in memory, verifies it again and then breaks signatures in many ways to check the
 * refusal given for each. The text of a signature has four lines: an untrusted comment, the
 * signature with its algorithm and key id, the trusted comment, and a global signature over the
 * signature and that comment. Keys supplies the loaded keys, while verify and signedHere turn
 * strings into the pointer and length that the library takes. Signatures made by the tool are
 * checked as well, so signing and verifying cannot merely agree with each other on a wrong format.
 */
#include <gtest/gtest.h>
#include "library/MinisignFailures.h"
#include "library/MinisignSignature.h"
#include "support/MinisignFixtures.h"

namespace
{
    using namespace tarvik;
    using namespace minisignfixture;

    // The keys the tests share: secretA signs, a is its public key, and b belongs to a different
    // pair.
    struct Keys
    {
        MinisignSecretKey secretA;
        MinisignPublicKey a, b;

        Keys()
        {
            // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function
            // and cannot be used in a constructor. A key that fails to load is reported here and
            // the test goes on.
            EXPECT_TRUE (readMinisignSecretKey (secretKeyA, {}, secretA).wasOk());
            EXPECT_TRUE (readMinisignPublicKey (publicKeyA, a).wasOk());
            EXPECT_TRUE (readMinisignPublicKey (publicKeyB, b).wasOk());
        }
    };

    // Passes the UTF-8 bytes without the terminating zero, just as signedHere does. The two must
    // agree on this, or nothing signed here would verify.
    juce::Result verify (const juce::String& data, const juce::String& signature, const MinisignPublicKey& key)
    {
        return verifyMinisignSignature (data.toRawUTF8(), data.getNumBytesAsUTF8(), signature, key);
    }

    juce::String signedHere (const juce::String& data, const MinisignSecretKey& key, const juce::String& name = "maps.xml")
    {
        return signMinisign (data.toRawUTF8(), data.getNumBytesAsUTF8(), name, key);
    }

    TEST (MinisignSignatures, WhatIsSignedHereVerifiesHereAndSaysWhatItSigned)
    {
        Keys keys;
        // Whole seconds, as in the timestamp. The clock is read on both sides of the signing and
        // the bounds are inclusive, so a signature made within one second passes, and so does one
        // made across a change of second.
        const auto before = juce::Time::currentTimeMillis() / 1000;
        const auto signature = signedHere (catalogue, keys.secretA, "maps\r\n.xml");
        const auto after = juce::Time::currentTimeMillis() / 1000;

        EXPECT_TRUE (verify (catalogue, signature, keys.a).wasOk()) << verify (catalogue, signature, keys.a).getErrorMessage();
        EXPECT_EQ (algorithmOf (signature), "ED") << "the prehashed algorithm";
        EXPECT_TRUE (signature.endsWith ("\n"));

        const auto comment = minisignTrustedComment (signature);
        // Splits at tabs; the empty last argument means that quote marks do not group anything.
        const auto fields = juce::StringArray::fromTokens (comment, "\t", "");
        ASSERT_EQ (fields.size(), 3) << comment;
        EXPECT_TRUE (fields[0].startsWith ("timestamp:"));
        EXPECT_GE (fields[0].fromFirstOccurrenceOf (":", false, false).getLargeIntValue(), before);
        EXPECT_LE (fields[0].fromFirstOccurrenceOf (":", false, false).getLargeIntValue(), after);
        EXPECT_EQ (fields[1], "file:maps.xml") << "line breaks in the name would break the file";
        EXPECT_EQ (fields[2], "hashed");

        // A key that was never loaded signs nothing and gives an empty text, which callers can
        // test for.
        const MinisignSecretKey none;
        EXPECT_EQ (signedHere (catalogue, none), "");
    }

    TEST (MinisignSignatures, SignaturesOfTheToolVerifyWithBothAlgorithms)
    {
        Keys keys;

        for (const auto* signature : { legacySignatureA, hashedSignatureA })
        {
            EXPECT_TRUE (verify (catalogue, signature, keys.a).wasOk()) << signature;
            // One added blank must break both kinds of signature, the one over the data itself and
            // the one over its hash.
            EXPECT_EQ (verify (juce::String (catalogue) + " ", signature, keys.a).getErrorMessage(),
                       minisignfailure::doesNotVerify) << signature;
        }

        EXPECT_EQ (minisignTrustedComment (legacySignatureA), "legacy example");
        // Reading the comment takes no key and checks no signature; a text that is not a signature
        // gives an empty comment.
        EXPECT_EQ (minisignTrustedComment ("not a signature"), "");
    }

    // Every way a signature from a server can be wrong, each with the text the user sees.
    TEST (MinisignSignatures, RefusalsSayWhy)
    {
        Keys keys;
        // Key b under the id of a. The comparison of ids lets it through, so the refusal has to
        // come from the signature check itself, with a different message than for plain key b.
        auto forged = keys.b;
        forged.keyId = keys.a.keyId;
        const juce::String data (catalogue);
        const auto good = signedHere (data, keys.secretA);
        const auto lines = linesOf (good);
        const auto otherGlobal = linesOf (signedHere (data + "other", keys.secretA))[3];
        const auto signatureLineWith = [&] (auto change) { return withLine (good, 1, rewrittenBase64 (lines[1], change)); };

        // The key is held by reference, so keys and forged must outlive the table.
        struct Row { const char* what; juce::String data, signature; const MinisignPublicKey& key; const char* failure; };
        const Row rows[] {
            { "as signed", data, good, keys.a, nullptr },
            { "CR LF line ends", data, good.replace ("\n", "\r\n"), keys.a, nullptr },
            { "no line break after the last line", data, good.trimEnd(), keys.a, nullptr },
            { "the untrusted comment changed (it is not signed)", data, withLine (good, 0, "untrusted comment: anything"), keys.a, nullptr },
            { "one byte of the data changed", data.replace ("Example", "Exbmple"), good, keys.a, minisignfailure::doesNotVerify },
            { "the trusted comment changed", data, withLine (good, 2, lines[2] + "x"), keys.a, minisignfailure::doesNotVerify },
            { "the global signature of another comment", data, withLine (good, 3, otherGlobal), keys.a, minisignfailure::doesNotVerify },
            { "another key", data, good, keys.b, minisignfailure::anotherKey },
            { "another key with the key id forged", data, good, forged, minisignfailure::doesNotVerify },
            { "a byte of the signature changed", data, signatureLineWith ([] (uint8_t* b, size_t) { b[40] ^= 1; }), keys.a,
              minisignfailure::doesNotVerify },
            { "an unknown algorithm", data, signatureLineWith ([] (uint8_t* b, size_t) { b[1] = 'X'; }), keys.a,
              minisignfailure::unsupportedAlgorithm },
            { "the signature line cut short", data, withLine (good, 1, lines[1].dropLastCharacters (4)), keys.a,
              minisignfailure::malformedSignature },
            { "a longer signature line", data, withLine (good, 1, lines[1] + "AAAA"), keys.a, minisignfailure::malformedSignature },
            { "garbage in the base64", data, withLine (good, 3, lines[3].replaceSection (5, 1, "!")), keys.a,
              minisignfailure::malformedSignature },
            { "padding bits that are not zero", data, withLine (good, 3, lines[3].replace ("==", "").dropLastCharacters (1) + "B=="),
              keys.a, minisignfailure::malformedSignature },
            { "a blank after the base64", data, withLine (good, 1, lines[1] + " "), keys.a, minisignfailure::malformedSignature },
            { "an extra line at the end", data, good + "more\n", keys.a, minisignfailure::malformedSignature },
            { "an empty line at the end", data, good + "\n", keys.a, minisignfailure::malformedSignature },
            { "an empty line inside", data, good.replaceFirstOccurrenceOf ("\n", "\n\n"), keys.a, minisignfailure::malformedSignature },
            { "a line missing", data, withLine (good, 0, "").trimStart(), keys.a, minisignfailure::malformedSignature },
            { "no untrusted comment label", data, withLine (good, 0, "comment: x"), keys.a, minisignfailure::malformedSignature },
            { "no trusted comment label", data, withLine (good, 2, lines[2].fromFirstOccurrenceOf (": ", false, false)), keys.a,
              minisignfailure::malformedSignature },
            { "oversize", data, withLine (good, 2, lines[2] + juce::String::repeatedString ("x", 9000)), keys.a,
              minisignfailure::malformedSignature },
            { "empty", data, "", keys.a, minisignfailure::malformedSignature },
        };

        for (const auto& row : rows)
        {
            const auto result = verify (row.data, row.signature, row.key);

            if (row.failure == nullptr)
                EXPECT_TRUE (result.wasOk()) << row.what << ": " << result.getErrorMessage();
            else
                EXPECT_EQ (result.getErrorMessage(), row.failure) << row.what;
        }
    }

    TEST (MinisignSignatures, NoBytesAtAllAreSignedAndVerifiedLikeAnyOthers)
    {
        Keys keys;
        // A null pointer is allowed with length 0. The signature then covers the hash of an empty
        // message.
        const auto signature = signMinisign (nullptr, 0, "empty", keys.secretA);
        EXPECT_TRUE (verifyMinisignSignature (nullptr, 0, signature, keys.a).wasOk());
        // Shows that the signature of nothing is bound to its data too and does not pass for a
        // single byte.
        EXPECT_EQ (verifyMinisignSignature ("x", 1, signature, keys.a).getErrorMessage(), minisignfailure::doesNotVerify);
    }
}
