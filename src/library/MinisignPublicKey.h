#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>

namespace tarvik
{
    // A minisign public key: the Ed25519 key and the 8-byte id that every signature made with
    // its secret key carries.
    struct MinisignPublicKey
    {
        std::array<uint8_t, 8> keyId {};
        std::array<uint8_t, 32> key {};

        bool operator== (const MinisignPublicKey& other) const { return keyId == other.keyId && key == other.key; }
        bool operator!= (const MinisignPublicKey& other) const { return ! operator== (other); }
    };

    // A key file is a comment line and a line of 56 characters; anything far longer is not one.
    constexpr size_t maxMinisignPublicKeyBytes = 2048;

    // The key as minisign writes it: the whole .pub file (an "untrusted comment:" line, then
    // the base64 line) or the base64 line alone, surrounding blanks ignored. Fails with
    // "Malformed public key" and leaves `key` as it was.
    juce::Result readMinisignPublicKey (const juce::String& text, MinisignPublicKey& key);

    // The base64 line alone, as `minisign -P` takes it.
    juce::String minisignPublicKeyLine (const MinisignPublicKey&);

    // A .pub file's text, as `minisign -G` writes it.
    juce::String minisignPublicKeyFile (const MinisignPublicKey&);

    // The key id as minisign prints it: the id read as a little-endian number, in upper-case
    // hexadecimal without leading zeros.
    juce::String minisignKeyIdText (const std::array<uint8_t, 8>& keyId);
}
