/*
 * Feeds minisign key texts to the readers of public and secret keys and checks what is accepted,
 * what is refused and with which failure text. Most bad inputs are a good fixture key with one
 * thing changed, so a refusal points at one rule of the format. An accepted key is checked by
 * writing its public key out again and comparing that with the fixture's text. The readers fill a
 * key passed in by reference, so the tests also check what a refusal leaves in it, and a counter
 * in the password callback shows whether anyone was asked.
 */
#include <gtest/gtest.h>
#include "library/MinisignFailures.h"
#include "library/MinisignSecretKey.h"
#include "support/MinisignFixtures.h"

namespace
{
    using namespace tarvik;
    using namespace minisignfixture;

    const juce::String keyLineA = linesOf (publicKeyA)[1];

    // Offsets in a decoded secret key file.
    constexpr size_t kdfAt = 2, checksumKindAt = 4, memLimitAt = 46, secretAt = 62, checksumAt = 126;

    // Decodes the key line, lets the change edit the raw bytes and encodes them again. The base64
    // stays well formed, so the reader has to object to the content and not to the encoding. The
    // file's comment line is left alone.
    juce::String secretKeyWith (const juce::String& keyFile, const std::function<void (uint8_t*)>& change)
    {
        return withLine (keyFile, 1, rewrittenBase64 (linesOf (keyFile)[1], [&] (uint8_t* b, size_t) { change (b); }));
    }

    TEST (MinisignKeys, APublicKeyIsReadFromItsFileOrItsLine)
    {
        // A null failure marks a text that must be accepted; otherwise it is the exact message
        // expected.
        struct Row { const char* what; juce::String text; const char* failure; };
        // The key line is 56 base64 characters, which is 42 bytes; four characters fewer leave 39.
        // The secret key's line is refused although it is sound base64, as its record runs past
        // byte 126. The oversize row keeps both lines in form, so nothing but its length is wrong.
        const Row rows[] {
            { "the .pub file", publicKeyA, nullptr },
            { "the base64 line alone", keyLineA, nullptr },
            { "blanks and CR LF around it", "\r\n  " + juce::String (publicKeyA).replace ("\n", "\r\n") + " \t\n", nullptr },
            { "empty", "", minisignfailure::malformedPublicKey },
            { "a line cut short", keyLineA.dropLastCharacters (4), minisignfailure::malformedPublicKey },
            { "a character outside base64", keyLineA.replaceSection (10, 1, "*"), minisignfailure::malformedPublicKey },
            { "a blank inside the line", keyLineA.replaceSection (20, 0, " "), minisignfailure::malformedPublicKey },
            { "another algorithm", rewrittenBase64 (keyLineA, [] (uint8_t* b, size_t) { b[1] = 'X'; }), minisignfailure::malformedPublicKey },
            { "a secret key", linesOf (secretKeyA)[1], minisignfailure::malformedPublicKey },
            { "no untrusted comment before the line", withLine (publicKeyA, 0, "minisign public key"), minisignfailure::malformedPublicKey },
            { "a third line", juce::String (publicKeyA) + keyLineA, minisignfailure::malformedPublicKey },
            { "oversize", withLine (publicKeyA, 0, "untrusted comment: " + juce::String::repeatedString ("x", 4000)),
              minisignfailure::malformedPublicKey },
        };

        for (const auto& row : rows)
        {
            MinisignPublicKey key;
            // A recognisable id, so that a reader which writes part of its result before it fails
            // is caught by the comparison with the copy.
            key.keyId.fill (7);
            const auto before = key;
            const auto result = readMinisignPublicKey (row.text, key);

            if (row.failure == nullptr)
            {
                EXPECT_TRUE (result.wasOk()) << row.what << ": " << result.getErrorMessage();
                // Success alone would not show that the right bytes were read. All the accepted
                // forms must give back the same file, with its own comment line and line ends.
                EXPECT_EQ (minisignPublicKeyFile (key), publicKeyA) << row.what;
            }
            else
            {
                EXPECT_EQ (result.getErrorMessage(), row.failure) << row.what;
                EXPECT_TRUE (key == before) << row.what << ": a failure leaves the key as it was";
            }
        }
    }

    // minisign writes the id as a number: without the leading zero of 06B557AD5B7A2C64.
    TEST (MinisignKeys, APublicKeyFileIsWrittenAsTheToolWritesIt)
    {
        const juce::String toolsFile = "untrusted comment: minisign public key 6B557AD5B7A2C64\n"
                                       "RWRkLHpbrVe1Blj/UYG+GTEYre0+4SD0F3rA+BJe3sP6mUQJ+V97QdQx\n";
        MinisignPublicKey key;
        // Without a key the two comparisons below would mean nothing, so the test stops here on
        // failure.
        ASSERT_TRUE (readMinisignPublicKey (toolsFile, key).wasOk());
        // The id in the comment has 15 digits here, not 16. Padding it to full width would make
        // this differ from the tool's text.
        EXPECT_EQ (minisignPublicKeyFile (key), toolsFile);
        EXPECT_EQ (minisignPublicKeyLine (key), linesOf (toolsFile)[1]);
    }

    TEST (MinisignKeys, ASecretKeyWithoutPasswordIsReadWithoutAsking)
    {
        for (const auto& [secretFile, publicFile] : { std::pair { secretKeyA, publicKeyA }, std::pair { secretKeyC, publicKeyC } })
        {
            int asked = 0;
            MinisignSecretKey key;
            // The callback would answer if called, so a needless question shows up in the counter
            // and not as a failed read.
            const auto result = readMinisignSecretKey (secretFile, [&] { ++asked; return std::optional<juce::String> ("x"); }, key);
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_TRUE (key.isLoaded());
            EXPECT_EQ (asked, 0);
            EXPECT_EQ (minisignPublicKeyFile (key.publicKey()), publicFile);
        }

        MinisignSecretKey lineAlone;
        // The base64 line is enough without its comment, and an empty callback will do, since a
        // key without a password never gets as far as using it.
        EXPECT_TRUE (readMinisignSecretKey (linesOf (secretKeyA)[1], {}, lineAlone).wasOk());
    }

    TEST (MinisignKeys, ADamagedSecretKeyIsRefused)
    {
        struct Row { const char* what; juce::String text; const char* failure; };
        // The 64 bytes from secretAt are the seed and then the public key, so offset 5 falls in
        // the first half and offset 40 in the second. secretKeyA has an empty checksum, so damage
        // to either half can be noticed only because the halves no longer belong together.
        // secretKeyC has a real checksum, which is why the row about a wrong one starts from it.
        const Row rows[] {
            { "a byte of the secret key changed", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[secretAt + 5] ^= 1; }),
              minisignfailure::malformedSecretKey },
            { "a byte of its public half changed", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[secretAt + 40] ^= 1; }),
              minisignfailure::malformedSecretKey },
            { "a checksum that is neither empty nor right", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[checksumAt] = 1; }),
              minisignfailure::malformedSecretKey },
            { "a wrong checksum where there was a right one", secretKeyWith (secretKeyC, [] (uint8_t* b) { b[checksumAt] ^= 1; }),
              minisignfailure::malformedSecretKey },
            { "another signature algorithm", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[1] = 'D'; }),
              minisignfailure::malformedSecretKey },
            { "an unknown key derivation", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[kdfAt] = 'X'; }),
              minisignfailure::malformedSecretKey },
            { "an unknown checksum", secretKeyWith (secretKeyA, [] (uint8_t* b) { b[checksumKindAt + 1] = '3'; }),
              minisignfailure::malformedSecretKey },
            { "the line cut short", linesOf (secretKeyA)[1].dropLastCharacters (4), minisignfailure::malformedSecretKey },
            { "a public key", publicKeyA, minisignfailure::malformedSecretKey },
            { "a third line", juce::String (secretKeyA) + "more", minisignfailure::malformedSecretKey },
        };

        for (const auto& row : rows)
        {
            MinisignSecretKey key;
            // The callback offers a password, so none of these refusals can come from a missing
            // one.
            EXPECT_EQ (readMinisignSecretKey (row.text, [] { return std::optional<juce::String> ("x"); }, key).getErrorMessage(),
                       row.failure) << row.what;
            EXPECT_FALSE (key.isLoaded()) << row.what;
        }
    }

    // A key made to look encrypted: scrypt with the smallest limits runs in a moment, and the key
    // it "decrypts" with any password fails its checksum, as a wrong password does.
    TEST (MinisignKeys, AnEncryptedKeyAsksOnceAndTellsAWrongOrMissingPassword)
    {
        // Starts from secretKeyC because its checksum is filled in: that is what exposes a wrong
        // password. Bytes 38 to 53 are two limits of eight bytes, the work first and the memory
        // from memLimitAt.
        const auto encrypted = secretKeyWith (secretKeyC, [] (uint8_t* b) {
            b[kdfAt] = 'S', b[kdfAt + 1] = 'c';
            std::fill (b + 38, b + 54, 0);   // scrypt's least work and memory
        });

        int asked = 0;
        MinisignSecretKey key;
        EXPECT_EQ (readMinisignSecretKey (encrypted, [&] { ++asked; return std::optional<juce::String> ("guess"); }, key)
                       .getErrorMessage(), minisignfailure::wrongPassword);
        EXPECT_EQ (asked, 1);
        // No answer from the callback and no callback at all both count as a missing password,
        // which is a different message from a wrong one.
        EXPECT_EQ (readMinisignSecretKey (encrypted, [] { return std::optional<juce::String>(); }, key).getErrorMessage(),
                   minisignfailure::noPassword);
        EXPECT_EQ (readMinisignSecretKey (encrypted, {}, key).getErrorMessage(), minisignfailure::noPassword);
        EXPECT_FALSE (key.isLoaded());

        // Limits far beyond minisign's own are refused before anyone is asked.
        const auto greedy = secretKeyWith (encrypted, [] (uint8_t* b) { b[memLimitAt + 5] = 1; });
        // Starts the count again, since the wrong guess above has already raised it to 1.
        asked = 0;
        EXPECT_EQ (readMinisignSecretKey (greedy, [&] { ++asked; return std::optional<juce::String> ("guess"); }, key)
                       .getErrorMessage(), minisignfailure::malformedSecretKey);
        EXPECT_EQ (asked, 0);
    }

    TEST (MinisignKeys, AFailedReadLeavesALoadedKeyAsItWas)
    {
        MinisignSecretKey key;
        ASSERT_TRUE (readMinisignSecretKey (secretKeyA, {}, key).wasOk());
        // The extra character makes a third line after a key that is otherwise good. It is key B,
        // so if any of it were taken over, the comparison with A's public key would fail.
        EXPECT_FALSE (readMinisignSecretKey (secretKeyB + juce::String ("x"), {}, key).wasOk());
        EXPECT_EQ (minisignPublicKeyFile (key.publicKey()), publicKeyA);
    }
}
