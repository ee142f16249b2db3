/*
 * Converts between bytes and base64 through libsodium and picks the key line out of a key text.
 * Text is passed as views, so the lines returned point into the caller's buffer and are valid only
 * as long as it is.
 */
#include "MinisignEncoding.h"
#include "SodiumReady.h"
#include <sodium.h>

namespace tarvik::minisigntext
{
    namespace
    {
        constexpr int variant = sodium_base64_VARIANT_ORIGINAL;

        std::string_view trimmed (std::string_view text)
        {
            constexpr std::string_view blanks = " \t\r\n";
            const auto first = text.find_first_not_of (blanks);

            if (first == std::string_view::npos)
                return {};

            return text.substr (first, text.find_last_not_of (blanks) - first + 1);
        }
    }

    bool decodeBase64Exactly (std::string_view text, uint8_t* out, size_t size)
    {
        // The length of a canonical encoding is fixed by the size, so a longer text is never
        // handed to the decoder at all.
        if (! sodiumReady() || text.size() != sodium_base64_ENCODED_LEN (size, variant) - 1)
            return false;

        size_t decoded = 0;
        const char* end = nullptr;

        // Given an end pointer, the decoder stops at a character it does not know without failing,
        // so both the decoded size and the end position must be checked. For 32 bytes the text has
        // to be 44 characters long, all of them consumed.
        return sodium_base642bin (out, size, text.data(), text.size(), nullptr, &decoded, &end, variant) == 0
               && decoded == size && end == text.data() + text.size();
    }

    juce::String base64Of (const uint8_t* bytes, size_t size)
    {
        // The length includes the terminating zero that the String constructor reads up to.
        std::vector<char> text (sodium_base64_ENCODED_LEN (size, variant));
        sodium_bin2base64 (text.data(), text.size(), bytes, size, variant);
        return juce::String (text.data());
    }

    std::vector<std::string_view> splitLines (std::string_view text)
    {
        std::vector<std::string_view> lines;

        // Runs at least once, so an empty text gives one empty line; "a\r\nb\n" gives "a", "b" and
        // an empty line.
        for (size_t start = 0;;)
        {
            const auto end = text.find ('\n', start);
            auto line = text.substr (start, end == std::string_view::npos ? std::string_view::npos : end - start);

            if (! line.empty() && line.back() == '\r')
                line.remove_suffix (1);

            lines.push_back (line);

            if (end == std::string_view::npos)
                return lines;

            start = end + 1;
        }
    }

    bool startsWith (std::string_view text, std::string_view prefix)
    {
        return text.substr (0, prefix.size()) == prefix;
    }

    std::optional<std::string_view> keyLineOf (std::string_view text, size_t maxBytes)
    {
        if (text.size() > maxBytes)
            return std::nullopt;

        // Trimming comes before splitting, or the line break that ends a file would count as
        // another line. The size limit above applies to the untrimmed text.
        const auto lines = splitLines (trimmed (text));

        if (lines.size() == 1)
            return trimmed (lines[0]);

        if (lines.size() == 2 && startsWith (lines[0], untrustedCommentPrefix))
            return trimmed (lines[1]);

        return std::nullopt;
    }
}
