/*
 * Decides whether raw bytes may become XML text, and converts them only if every check passes.
 * After an optional byte-order mark is skipped, the UTF-8 check runs first, then the tag count and
 * the scans for instructions and references. Those later scans can compare single bytes, because
 * in well-formed UTF-8 no byte of a multi-byte character equals '<' or '&'.
 */
#include "XmlText.h"

#include <algorithm>
#include <cstdint>

namespace xmltext
{
    bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept
    {
        auto* bytes = static_cast<const uint8_t*> (data);
        size_t i = 0;

        while (i < numBytes)
        {
            const auto lead = bytes[i];

            if (lead == 0)
                return false;

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t extra = 0;
            uint32_t lowest = 0;   // smallest code point the length may carry (no overlongs)
            uint32_t codePoint = 0;

            // The lead byte gives the sequence length and the top bits of the code point. E2 80 93
            // starts with 2, then becomes 0x80 and finally 0x2013, which is above the 0x800
            // minimum for three bytes.
            if      ((lead & 0xe0) == 0xc0) { extra = 1; lowest = 0x80;    codePoint = lead & 0x1fu; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; lowest = 0x800;   codePoint = lead & 0x0fu; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; lowest = 0x10000; codePoint = lead & 0x07u; }
            else
                return false;

            // Since i is below numBytes, this subtraction cannot wrap, and passing it keeps every
            // bytes[i + k] below inside the buffer.
            if (extra > numBytes - i - 1)
                return false;

            for (size_t k = 1; k <= extra; ++k)
            {
                const auto next = bytes[i + k];

                if ((next & 0xc0) != 0x80)
                    return false;

                codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            // C0 AF, for example, decodes to 0x2F, below the two-byte minimum of 0x80, and is
            // refused as overlong.
            if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;

            i += extra + 1;
        }

        return true;
    }

    namespace
    {
        bool hasInstructionAfterTheStart (const char* text, const char* end)
        {
            const auto* first = std::find_if (text, end, [] (char c) { return ! juce::CharacterFunctions::isWhitespace (c); });
            const char instruction[] = "<?";
            // Stepping past the first visible character exempts a leading "<?xml" from the search,
            // while any later "<?" is still found.
            const auto* from = first == end ? end : first + 1;
            return std::search (from, end, instruction, instruction + 2) != end;
        }

        bool hasMalformedReference (const char* text, const char* end)
        {
            for (auto* p = std::find (text, end, '&'); p != end; p = std::find (p, end, '&'))
            {
                const auto* name = ++p;

                while (p != end && (juce::CharacterFunctions::isLetterOrDigit (*p) || *p == '#' || *p == '_'
                                    || *p == '.' || *p == '-' || *p == ':'))
                    ++p;

                // Refuses "&;" (no name), "&amp" at the end of the text and "& " (no semicolon).
                // The name itself is not checked against known entities.
                if (p == name || p == end || *p != ';')
                    return true;
            }

            return false;
        }
    }

    std::optional<juce::String> fromBytes (const char* data, size_t size, int maximumTags)
    {
        // The size test must come first, as the mark is three bytes long.
        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        {
            data += 3;
            size -= 3;
        }

        const auto* end = data + size;

        // Attribute values cannot hold a '<', so these are the tags.
        if (! isWellFormedUtf8 (data, size) || std::count (data, end, '<') > maximumTags
            || hasInstructionAfterTheStart (data, end) || hasMalformedReference (data, end))
            return std::nullopt;

        return juce::String::fromUTF8 (data, (int) size);
    }
}
