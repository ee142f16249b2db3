#pragma once

#include "MinisignSecretKey.h"

namespace tarvik
{
    // Detached signatures in minisign's format (Ed25519), which `minisign -V` verifies and
    // which this program verifies when `minisign -S` made them.

    // The whole .minisig text for the bytes: the signature of their BLAKE2b-512 hash (algorithm
    // "ED", what minisign writes by default), the trusted comment
    // "timestamp:<unix time>\tfile:<fileName>\thashed" as minisign writes it (line breaks in the
    // name dropped) and the global signature over the signature and that comment. Empty when the
    // key holds nothing.
    juce::String signMinisign (const void* data, size_t size, const juce::String& fileName,
                               const MinisignSecretKey&);

    // Whether a .minisig text is a signature of the bytes by the key: the prehashed ("ED") or
    // the legacy ("Ed") algorithm, the key id, the signature, and the global signature over the
    // trusted comment. The text may come from anyone and is read strictly. Fails with
    // "Malformed signature", "Unsupported signature algorithm", "Signature made with another key"
    // or "Signature does not verify".
    juce::Result verifyMinisignSignature (const void* data, size_t size,
                                          const juce::String& signatureText,
                                          const MinisignPublicKey&);

    // The same for a .minisig file's bytes exactly as they came (a download), read as UTF-8.
    juce::Result verifyMinisignSignature (const void* data, size_t size,
                                          const void* signatureBytes, size_t signatureSize,
                                          const MinisignPublicKey&);

    // The trusted comment of a well-formed .minisig text (what `minisign -V` prints after
    // "Trusted comment: "), whether or not it verifies; empty for any other text.
    juce::String minisignTrustedComment (const juce::String& signatureText);
}
