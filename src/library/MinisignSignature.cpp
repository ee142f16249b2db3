/*
 * Signs data and checks signatures in two layers: one Ed25519 signature over the data or its hash,
 * and a second over that signature and the trusted comment. Signing fills a SignatureFile and
 * hands it to the text writer. Both verify overloads parse their text into the same structure and
 * meet in verifyParts, which picks the result.
 */
#include "MinisignSignature.h"
#include "MinisignFailures.h"
#include "MinisignSignatureFile.h"
#include "SodiumReady.h"
#include <sodium.h>

namespace tarvik
{
    namespace
    {
        constexpr std::array<uint8_t, 2> prehashedAlgorithm { 'E', 'D' };
        constexpr std::array<uint8_t, 2> legacyAlgorithm { 'E', 'd' };

        const uint8_t* sodiumBytesOf (const void* data)
        {
            // libsodium takes a pointer even for no bytes at all.
            static const uint8_t none = 0;
            return data != nullptr ? (const uint8_t*) data : &none;
        }

        std::array<uint8_t, crypto_generichash_BYTES_MAX> blake2b512 (const void* data, size_t size)
        {
            std::array<uint8_t, crypto_generichash_BYTES_MAX> hash {};
            // The null key of length 0 makes this the unkeyed hash. BLAKE2b mixes the output
            // length into its start state, so a smaller array would give a different hash and not
            // a prefix of this one.
            crypto_generichash (hash.data(), hash.size(), sodiumBytesOf (data), size, nullptr, 0);
            return hash;
        }

        // The global signature covers the file's signature followed by the trusted comment.
        std::string globallySigned (const minisigntext::SignatureFile& parts)
        {
            // The iterator constructor copies all 64 raw bytes, zeros included, where one taking a
            // C string would stop at the first zero. With a comment of 40 bytes the signed message
            // is 104 bytes long.
            return std::string (parts.signature.begin(), parts.signature.end()) + parts.trustedComment;
        }

        bool ed25519Verifies (const std::array<uint8_t, 64>& signature, const void* message, size_t size,
                              const MinisignPublicKey& key)
        {
            return crypto_sign_verify_detached (signature.data(), sodiumBytesOf (message), size, key.key.data()) == 0;
        }

        bool signatureOfDataVerifies (const minisigntext::SignatureFile& parts, const void* data, size_t size,
                                      const MinisignPublicKey& key)
        {
            // A legacy signature covers the data itself, a prehashed one the 64-byte hash.
            // verifyParts lets only these two algorithms through, so whatever is not legacy here
            // is prehashed.
            if (parts.algorithm == legacyAlgorithm)
                return ed25519Verifies (parts.signature, data, size, key);

            const auto hash = blake2b512 (data, size);
            return ed25519Verifies (parts.signature, hash.data(), hash.size(), key);
        }

        std::optional<minisigntext::SignatureFile> signatureFileOf (const juce::String& text)
        {
            // readSignatureFile applies the same limit, but checking it here first spares the
            // conversion of an oversized text.
            if (text.getNumBytesAsUTF8() > minisigntext::maxSignatureFileBytes)
                return std::nullopt;

            return minisigntext::readSignatureFile (text.toStdString());
        }

        juce::Result verifyParts (const std::optional<minisigntext::SignatureFile>& parts,
                                  const void* data, size_t size, const MinisignPublicKey& key)
        {
            // This comes before a look at the parts, so without libsodium even a malformed text is
            // reported as not verifying.
            if (! sodiumReady())
                return juce::Result::fail (minisignfailure::doesNotVerify);

            if (! parts.has_value())
                return juce::Result::fail (minisignfailure::malformedSignature);

            if (parts->algorithm != prehashedAlgorithm && parts->algorithm != legacyAlgorithm)
                return juce::Result::fail (minisignfailure::unsupportedAlgorithm);

            // Neither signature covers the key id, so a match proves nothing by itself. The test
            // exists to name the wrong key as the cause, where the signature checks could only say
            // that they failed.
            if (parts->keyId != key.keyId)
                return juce::Result::fail (minisignfailure::anotherKey);

            const auto global = globallySigned (*parts);

            // Both signatures must hold: the first alone says nothing about the trusted comment,
            // which could then be changed without any failure.
            if (! signatureOfDataVerifies (*parts, data, size, key)
                || ! ed25519Verifies (parts->globalSignature, global.data(), global.size(), key))
                return juce::Result::fail (minisignfailure::doesNotVerify);

            return juce::Result::ok();
        }
    }

    juce::String signMinisign (const void* data, size_t size, const juce::String& fileName,
                               const MinisignSecretKey& key)
    {
        // An unloaded key must stop here, because sign() would return 64 zero bytes and the text
        // would still look well formed.
        if (! key.isLoaded() || ! sodiumReady())
            return {};

        const auto timestamp = juce::Time::currentTimeMillis() / 1000;
        // A line break in the file name would spread the trusted comment over two lines, and
        // readSignatureFile accepts exactly four lines in all.
        const auto comment = "timestamp:" + juce::String (timestamp) + "\tfile:"
                             + fileName.removeCharacters ("\r\n") + "\thashed";

        minisigntext::SignatureFile parts;
        parts.algorithm = prehashedAlgorithm;
        parts.keyId = key.publicKey().keyId;
        const auto hash = blake2b512 (data, size);
        parts.signature = key.sign (hash.data(), hash.size());
        parts.trustedComment = comment.toStdString();
        // globallySigned reads both the signature and the trusted comment, so building this any
        // earlier would sign zeros or an empty comment, and verification would fail.
        const auto global = globallySigned (parts);
        parts.globalSignature = key.sign (global.data(), global.size());

        return minisigntext::writeSignatureFile (parts, "signature from minisign secret key");
    }

    juce::Result verifyMinisignSignature (const void* data, size_t size,
                                          const juce::String& signatureText,
                                          const MinisignPublicKey& key)
    {
        return verifyParts (signatureFileOf (signatureText), data, size, key);
    }

    juce::Result verifyMinisignSignature (const void* data, size_t size,
                                          const void* signatureBytes, size_t signatureSize,
                                          const MinisignPublicKey& key)
    {
        const std::string_view text ((const char*) sodiumBytesOf (signatureBytes), signatureSize);
        return verifyParts (minisigntext::readSignatureFile (text), data, size, key);
    }

    juce::String minisignTrustedComment (const juce::String& signatureText)
    {
        const auto parts = signatureFileOf (signatureText);

        // An empty result does not prove a malformed text, since a well-formed one with an empty
        // trusted comment gives the same.
        if (! parts.has_value())
            return {};

        return juce::String::fromUTF8 (parts->trustedComment.data(), (int) parts->trustedComment.size());
    }
}
