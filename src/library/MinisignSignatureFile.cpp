/*
 * Translates between the four-line .minisig text and a SignatureFile, checking form alone: no
 * signature is verified, and the algorithm bytes are passed on unjudged. Reading yields nothing at
 * the first mismatch. Writing mirrors it with the same 74-byte signature line, so the offsets 0, 2
 * and 10 must stay equal in both.
 */
#include "MinisignSignatureFile.h"
#include "MinisignEncoding.h"
#include <algorithm>

namespace tarvik::minisigntext
{
    namespace
    {
        constexpr size_t signatureLineBytes = 2 + 8 + 64;

        std::optional<std::string_view> afterPrefix (std::string_view line, std::string_view prefix)
        {
            if (! startsWith (line, prefix))
                return std::nullopt;

            return line.substr (prefix.size());
        }

        bool readSignatureLine (std::string_view line, SignatureFile& parts)
        {
            std::array<uint8_t, signatureLineBytes> bytes {};

            if (! decodeBase64Exactly (line, bytes))
                return false;

            std::copy_n (bytes.begin(), 2, parts.algorithm.begin());
            std::copy_n (bytes.begin() + 2, 8, parts.keyId.begin());
            std::copy_n (bytes.begin() + 10, 64, parts.signature.begin());
            return true;
        }
    }

    std::optional<SignatureFile> readSignatureFile (std::string_view text)
    {
        if (text.size() > maxSignatureFileBytes)
            return std::nullopt;

        auto lines = splitLines (text);

        // Just one empty fifth line is dropped, the one left by a final line break; a further
        // blank line fails the count below.
        if (lines.size() == 5 && lines.back().empty())
            lines.pop_back();

        if (lines.size() != 4 || ! startsWith (lines[0], untrustedCommentPrefix))
            return std::nullopt;

        const auto trusted = afterPrefix (lines[2], trustedCommentPrefix);
        SignatureFile parts;

        if (! trusted.has_value() || ! readSignatureLine (lines[1], parts)
            || ! decodeBase64Exactly (lines[3], parts.globalSignature))
            return std::nullopt;

        // `trusted` is a view into the caller's text, which may be a temporary, as in
        // signatureFileOf, so the result needs its own copy.
        parts.trustedComment = std::string (*trusted);
        return parts;
    }

    juce::String writeSignatureFile (const SignatureFile& parts, const juce::String& untrustedComment)
    {
        std::array<uint8_t, signatureLineBytes> bytes {};
        std::copy (parts.algorithm.begin(), parts.algorithm.end(), bytes.begin());
        std::copy (parts.keyId.begin(), parts.keyId.end(), bytes.begin() + 2);
        std::copy (parts.signature.begin(), parts.signature.end(), bytes.begin() + 10);

        return juce::String (untrustedCommentPrefix.data()) + untrustedComment + "\n"
               + base64Of (bytes.data(), bytes.size()) + "\n"
               + juce::String (trustedCommentPrefix.data())
               + juce::String::fromUTF8 (parts.trustedComment.data(), (int) parts.trustedComment.size()) + "\n"
               + base64Of (parts.globalSignature.data(), parts.globalSignature.size()) + "\n";
    }
}
