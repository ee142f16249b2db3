#pragma once

#include <cstddef>

namespace tarvik
{
    // True when the bytes are well-formed UTF-8 with no NUL byte: no stray or missing
    // continuation bytes, no sequence cut off at the end, no overlong forms, no surrogates,
    // nothing above U+10FFFF. JUCE's UTF-8 reader trusts its input and can read past the end
    // of a buffer that breaks these rules, so text from outside is checked before it becomes
    // a juce::String.
    bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept;
}
