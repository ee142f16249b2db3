#pragma once

#include <juce_core/juce_core.h>
#include <cstddef>
#include <memory>

// Bytes from outside the program (a mapping file, a server's catalogue) become XML only through
// here. They are parsed by expat, which checks well-formedness completely; JUCE's own reader
// trusts its input and accepts documents that are not XML.
namespace xmltext
{
    // True when the bytes are well-formed UTF-8 with no NUL byte: no stray or missing
    // continuation bytes, no sequence cut off at the end, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    bool isWellFormedUtf8 (const void* data, size_t numBytes) noexcept;

    // What a document may hold at most. Every element costs a level of recursion when the tree
    // is converted and destroyed, and every distinct attribute name a slot in JUCE's global
    // string pool, so both are bounded for documents that nobody writes by hand.
    struct DocumentLimits
    {
        int maximumElements = 4096;
        int maximumAttributes = 32768;
        int maximumAttributesPerElement = 256;
    };

    // The document element with its attributes and child elements, or nothing when the bytes
    // are not exactly one well-formed UTF-8 XML document within the limits. A leading byte-order
    // mark is allowed. Comments, CDATA sections, character references and the predefined
    // entities are understood; character data is not kept, since no reader looks at it. A
    // document type is allowed, but entity declarations and external subsets are refused, so
    // nothing outside the bytes is ever read and no entity is ever expanded.
    // When `problem` is given, a refusal puts there why, in words for the user: "not XML",
    // "not UTF-8 text", "the XML breaks at line 3 (mismatched tag)", and so on.
    std::unique_ptr<juce::XmlElement> parseDocument (const void* data, size_t size,
                                                     const DocumentLimits& limits = {},
                                                     juce::String* problem = nullptr);
}
