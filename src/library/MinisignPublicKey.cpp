/*
 * Converts a minisign public key between its text and its two fields. Reading and writing share
 * one 42-byte layout, with the algorithm at 0, the key id at 2 and the key at 10, so an offset
 * changed in one direction must change in the other.
 */
#include "MinisignPublicKey.h"
#include "MinisignEncoding.h"
#include "MinisignFailures.h"
#include <algorithm>

namespace tarvik
{
    namespace
    {
        // "Ed", the key id, the key.
        constexpr size_t keyBytes = 2 + 8 + 32;
        constexpr uint8_t keyAlgorithm[2] { 'E', 'd' };
    }

    juce::Result readMinisignPublicKey (const juce::String& text, MinisignPublicKey& key)
    {
        const auto fail = juce::Result::fail (minisignfailure::malformedPublicKey);

        if (text.getNumBytesAsUTF8() > maxMinisignPublicKeyBytes)
            return fail;

        const auto utf8 = text.toStdString();
        const auto line = minisigntext::keyLineOf (utf8, maxMinisignPublicKeyBytes);
        // Decoding goes into a local array, so `key` is written only after every check has passed.
        std::array<uint8_t, keyBytes> bytes {};

        if (! line.has_value() || ! minisigntext::decodeBase64Exactly (*line, bytes)
            || ! std::equal (keyAlgorithm, keyAlgorithm + 2, bytes.begin()))
            return fail;

        std::copy_n (bytes.begin() + 2, key.keyId.size(), key.keyId.begin());
        std::copy_n (bytes.begin() + 10, key.key.size(), key.key.begin());
        return juce::Result::ok();
    }

    juce::String minisignPublicKeyLine (const MinisignPublicKey& key)
    {
        std::array<uint8_t, keyBytes> bytes {};
        std::copy_n (keyAlgorithm, 2, bytes.begin());
        std::copy (key.keyId.begin(), key.keyId.end(), bytes.begin() + 2);
        std::copy (key.key.begin(), key.key.end(), bytes.begin() + 10);
        return minisigntext::base64Of (bytes.data(), bytes.size());
    }

    juce::String minisignPublicKeyFile (const MinisignPublicKey& key)
    {
        return juce::String (minisigntext::untrustedCommentPrefix.data())
               + "minisign public key " + minisignKeyIdText (key.keyId) + "\n"
               + minisignPublicKeyLine (key) + "\n";
    }

    juce::String minisignKeyIdText (const std::array<uint8_t, 8>& keyId)
    {
        uint64_t number = 0;

        // The last byte is the most significant, so the walk runs backwards: the id bytes 01 02 00
        // 00 00 00 00 00 give 0x201, shown as "201".
        for (auto byte = keyId.rbegin(); byte != keyId.rend(); ++byte)
            number = (number << 8) | *byte;

        // The cast keeps the bits, so an id with its top bit set still prints as sixteen digits
        // without a minus sign.
        return juce::String::toHexString ((juce::int64) number).toUpperCase();
    }
}
