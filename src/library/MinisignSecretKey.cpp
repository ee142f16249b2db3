#include "MinisignSecretKey.h"
#include "MinisignEncoding.h"
#include "MinisignFailures.h"
#include "SodiumReady.h"
#include <sodium.h>

namespace tarvik
{
    namespace
    {
        // The decoded key file: "Ed", the key derivation ("Sc" for scrypt, two zero bytes for
        // none), "B2" (BLAKE2b checksum), the salt, scrypt's two limits (little-endian), then the
        // key id, the secret key and the checksum, encrypted together when there is a password.
        namespace keyFileLayout
        {
            constexpr size_t kdf = 2, checksumKind = 4, salt = 6, opsLimit = 38, memLimit = 46;
            constexpr size_t sealed = 54, keyId = sealed, secret = sealed + 8, checksum = secret + 64;
            constexpr size_t sealedBytes = 8 + 64 + 32, total = sealed + sealedBytes;
        }

        // A key that asks scrypt for more than twice minisign's own setting (1 GiB) was not made
        // by minisign, and reading it could take all of the machine's memory.
        constexpr uint64_t maxMemLimit = 2ull * crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_SENSITIVE;
        constexpr uint64_t maxOpsLimit = 2ull * crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_SENSITIVE;

        struct KeyFileBytes
        {
            std::array<uint8_t, keyFileLayout::total> bytes {};
            ~KeyFileBytes()  { sodium_memzero (bytes.data(), bytes.size()); }

            bool has (size_t offset, const char (&text)[3]) const
            {
                return bytes[offset] == (uint8_t) text[0] && bytes[offset + 1] == (uint8_t) text[1];
            }

            uint64_t littleEndian (size_t offset) const
            {
                uint64_t value = 0;

                for (size_t i = 8; i-- > 0;)
                    value = (value << 8) | bytes[offset + i];

                return value;
            }
        };

        bool isEncrypted (const KeyFileBytes& file)   { return file.has (keyFileLayout::kdf, "Sc"); }

        bool hasKnownShape (const KeyFileBytes& file)
        {
            const bool plain = file.bytes[keyFileLayout::kdf] == 0 && file.bytes[keyFileLayout::kdf + 1] == 0;
            return file.has (0, "Ed") && file.has (keyFileLayout::checksumKind, "B2") && (plain || isEncrypted (file))
                   && file.littleEndian (keyFileLayout::opsLimit) <= maxOpsLimit
                   && file.littleEndian (keyFileLayout::memLimit) <= maxMemLimit;
        }

        // minisign encrypts by XOR with a stream that scrypt derives from the password.
        bool decryptSealedPart (KeyFileBytes& file, const juce::String& password)
        {
            std::array<uint8_t, keyFileLayout::sealedBytes> stream {};
            const bool derived = crypto_pwhash_scryptsalsa208sha256 (
                                     stream.data(), stream.size(), password.toRawUTF8(), password.getNumBytesAsUTF8(),
                                     file.bytes.data() + keyFileLayout::salt, file.littleEndian (keyFileLayout::opsLimit),
                                     (size_t) file.littleEndian (keyFileLayout::memLimit)) == 0;

            for (size_t i = 0; i < stream.size(); ++i)
                file.bytes[keyFileLayout::sealed + i] ^= stream[i];

            sodium_memzero (stream.data(), stream.size());
            return derived;
        }

        // BLAKE2b-256 of the algorithm, the key id and the secret key.
        bool checksumMatches (const KeyFileBytes& file)
        {
            std::array<uint8_t, 32> checksum {};
            crypto_generichash_state state;
            crypto_generichash_init (&state, nullptr, 0, checksum.size());
            crypto_generichash_update (&state, file.bytes.data(), 2);
            crypto_generichash_update (&state, file.bytes.data() + keyFileLayout::keyId, 8 + 64);
            crypto_generichash_final (&state, checksum.data(), checksum.size());
            sodium_memzero (&state, sizeof (state));
            return sodium_memcmp (checksum.data(), file.bytes.data() + keyFileLayout::checksum, checksum.size()) == 0;
        }

        // minisign (0.11) leaves the checksum of a key without a password all zero.
        bool checksumIsEmpty (const KeyFileBytes& file)
        {
            return sodium_is_zero (file.bytes.data() + keyFileLayout::checksum, 32) == 1;
        }

        // libsodium keeps an Ed25519 secret key as its 32-byte seed followed by the public key
        // derived from that seed, so a key damaged anywhere no longer agrees with itself.
        bool keyAgreesWithItself (const KeyFileBytes& file)
        {
            std::array<uint8_t, 32> publicKey {};
            std::array<uint8_t, 64> secretKey {};
            const auto* stored = file.bytes.data() + keyFileLayout::secret;
            crypto_sign_seed_keypair (publicKey.data(), secretKey.data(), stored);
            const bool same = sodium_memcmp (secretKey.data(), stored, secretKey.size()) == 0;
            sodium_memzero (secretKey.data(), secretKey.size());
            return same;
        }

        juce::Result checkDecryptedKey (const KeyFileBytes& file)
        {
            if (isEncrypted (file) && ! checksumMatches (file))
                return juce::Result::fail (minisignfailure::wrongPassword);

            const bool checksumAcceptable = isEncrypted (file) || checksumIsEmpty (file) || checksumMatches (file);

            if (! checksumAcceptable || ! keyAgreesWithItself (file))
                return juce::Result::fail (minisignfailure::malformedSecretKey);

            return juce::Result::ok();
        }
    }

    MinisignSecretKey::~MinisignSecretKey()   { wipe(); }

    MinisignPublicKey MinisignSecretKey::publicKey() const
    {
        MinisignPublicKey key;
        key.keyId = keyId;
        // An Ed25519 secret key in libsodium's form ends with its public key.
        std::copy (secret.begin() + 32, secret.end(), key.key.begin());
        return key;
    }

    std::array<uint8_t, 64> MinisignSecretKey::sign (const void* message, size_t size) const
    {
        std::array<uint8_t, 64> signature {};

        if (loaded && sodiumReady())
            crypto_sign_detached (signature.data(), nullptr, (const unsigned char*) message, size, secret.data());

        return signature;
    }

    void MinisignSecretKey::take (const uint8_t* newKeyId, const uint8_t* newSecret)
    {
        std::copy_n (newKeyId, keyId.size(), keyId.begin());
        std::copy_n (newSecret, secret.size(), secret.begin());
        loaded = true;
    }

    void MinisignSecretKey::wipe()
    {
        sodium_memzero (secret.data(), secret.size());
        loaded = false;
    }

    juce::Result readMinisignSecretKey (const juce::String& fileText,
                                        const std::function<std::optional<juce::String>()>& askPassword,
                                        MinisignSecretKey& key)
    {
        const auto malformed = juce::Result::fail (minisignfailure::malformedSecretKey);

        if (! sodiumReady() || fileText.getNumBytesAsUTF8() > maxMinisignSecretKeyBytes)
            return malformed;

        KeyFileBytes file;
        {
            auto utf8 = fileText.toStdString();
            const auto line = minisigntext::keyLineOf (utf8, maxMinisignSecretKeyBytes);
            const bool decoded = line.has_value() && minisigntext::decodeBase64Exactly (*line, file.bytes);
            sodium_memzero (utf8.data(), utf8.size());

            if (! decoded || ! hasKnownShape (file))
                return malformed;
        }

        if (isEncrypted (file))
        {
            const auto password = askPassword != nullptr ? askPassword() : std::nullopt;

            if (! password.has_value())
                return juce::Result::fail (minisignfailure::noPassword);

            if (! decryptSealedPart (file, *password))
                return malformed;
        }

        if (const auto checked = checkDecryptedKey (file); checked.failed())
            return checked;

        key.take (file.bytes.data() + keyFileLayout::keyId, file.bytes.data() + keyFileLayout::secret);
        return juce::Result::ok();
    }
}
