#pragma once

#include <juce_core/juce_core.h>
#include <cstddef>
#include <optional>

// Bytes from outside the program (a mapping file, a server's catalogue) become XML text only
// through here. JUCE's UTF-8 reader and XML reader trust their input: malformed UTF-8, a
// reference cut off at the end, a processing instruction inside an element or very deep nesting
// make them read past their buffer, loop for ever or exhaust the stack.
namespace xmltext
{
    // True when the bytes are well-formed UTF-8 with no NUL byte: no stray or missing
    // continuation bytes, no sequence cut off at the end, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept;

    // The bytes as text for the XML reader, or nothing when they are not safe to parse:
    // malformed UTF-8 (a leading byte-order mark is skipped), more than maximumTags tags (nesting
    // is never deeper than the number of tags), a processing instruction anywhere but at the
    // very start, or an '&' that does not start a reference ended by ';'.
    std::optional<juce::String> fromBytes (const char* data, size_t size, int maximumTags);
}
