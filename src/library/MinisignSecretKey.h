#pragma once

#include "MinisignPublicKey.h"
#include <functional>
#include <optional>

namespace tarvik
{
    // A minisign secret key, read from its file. The key material lives only in this object
    // and is wiped when the object goes; signing happens here, so it is never handed out.
    class MinisignSecretKey
    {
    public:
        MinisignSecretKey() = default;
        ~MinisignSecretKey();

        bool isLoaded() const noexcept  { return loaded; }

        // The public half, as the .pub file beside the key holds it.
        MinisignPublicKey publicKey() const;

        // The Ed25519 signature of the bytes (all zero while no key is loaded).
        std::array<uint8_t, 64> sign (const void* message, size_t size) const;

    private:
        friend juce::Result readMinisignSecretKey (const juce::String&,
                                                   const std::function<std::optional<juce::String>()>&,
                                                   MinisignSecretKey&);

        void take (const uint8_t* newKeyId, const uint8_t* newSecret);
        void wipe();

        std::array<uint8_t, 8> keyId {};
        std::array<uint8_t, 64> secret {};
        bool loaded = false;

        JUCE_DECLARE_NON_COPYABLE (MinisignSecretKey)
    };

    // A key file is a comment line and a line of 212 characters; anything far longer is not one.
    constexpr size_t maxMinisignSecretKeyBytes = 4096;

    // A secret key as minisign writes it (`minisign -G`, with or without a password; `-W` makes
    // one without). askPassword is called only for a password-protected key; the key is then
    // decrypted as minisign does it (scrypt), and its checksum tells a wrong password. Fails with
    // "Malformed secret key", "Wrong password for the secret key" or, when askPassword gives
    // nothing, "No password given for the secret key"; `key` is then left as it was.
    juce::Result readMinisignSecretKey (const juce::String& fileText,
                                        const std::function<std::optional<juce::String>()>& askPassword,
                                        MinisignSecretKey& key);
}
