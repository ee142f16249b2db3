#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A .minisig file's four lines: an untrusted comment, the signature line (the algorithm, the key
// id and the signature of the file), the trusted comment, and the global signature of the
// signature and the trusted comment together.
namespace tarvik::minisigntext
{
    // A signature minisign writes with its own comments is about 300 bytes; a trusted comment
    // of several kilobytes still fits. A server's text is never read past this.
    constexpr size_t maxSignatureFileBytes = 8192;

    struct SignatureFile
    {
        std::array<uint8_t, 2> algorithm {};
        std::array<uint8_t, 8> keyId {};
        std::array<uint8_t, 64> signature {};
        std::string trustedComment;              // as its bytes, without its "trusted comment: "
        std::array<uint8_t, 64> globalSignature {};
    };

    // The parts of a .minisig text, or nothing unless the text is exactly four lines of the
    // right kinds (a line break after the last is allowed, LF or CR LF) with both base64 lines
    // exact and the whole within maxSignatureFileBytes.
    std::optional<SignatureFile> readSignatureFile (std::string_view text);

    // The .minisig text minisign writes for the parts, each line ending with LF.
    juce::String writeSignatureFile (const SignatureFile&, const juce::String& untrustedComment);
}
