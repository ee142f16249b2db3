#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The text forms minisign's files share: base64 lines (standard alphabet, padded) and lines
// that end in LF or CR LF. Everything here reads text that may come from anyone, so nothing
// is taken on trust: a base64 line is read only when all of it decodes to exactly the bytes
// expected, and no length is read from the text itself.
namespace tarvik::minisigntext
{
    // True when the whole of `text` is the base64 of exactly out.size() bytes, with nothing
    // before, after or inside it (no blanks, no line breaks) and canonical padding bits.
    bool decodeBase64Exactly (std::string_view text, uint8_t* out, size_t size);

    template <size_t size>
    bool decodeBase64Exactly (std::string_view text, std::array<uint8_t, size>& out)
    {
        return decodeBase64Exactly (text, out.data(), size);
    }

    juce::String base64Of (const uint8_t* bytes, size_t size);

    // The lines of a text split at each LF, one CR before it dropped. A text that ends with
    // a line break has an empty last line.
    std::vector<std::string_view> splitLines (std::string_view text);

    bool startsWith (std::string_view text, std::string_view prefix);

    constexpr std::string_view untrustedCommentPrefix = "untrusted comment: ";
    constexpr std::string_view trustedCommentPrefix = "trusted comment: ";

    // The base64 line of a key as minisign writes it: the whole file (an untrusted comment
    // line, then the base64 line) or the base64 line alone, blank space around it ignored.
    // Nothing for any other shape or for a text longer than maxBytes.
    std::optional<std::string_view> keyLineOf (std::string_view text, size_t maxBytes);
}
