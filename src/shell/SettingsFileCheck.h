#pragma once

#include "../model/XmlText.h"
#include <juce_core/juce_core.h>
#include <optional>

// The settings file is read by JUCE's PropertiesFile, which trusts it: it inflates a compressed
// file whole, reads every text as UTF-8 unchecked, and parses a file that is not binary with its
// own recursive XML reader (a document nested 50,000 deep ends the program on its stack). So the
// file is checked here first, within bounds, and JUCE is given it only when it passes.
//
// JUCE reads three forms, and so does this check: "CPRP" and a zlib stream (what the program
// writes), "PROP" and the same list uncompressed, or an XML document whose root is PROPERTIES with
// a VALUE element per key. The list is a little-endian count and, per value, a key and a value,
// each UTF-8 text ended by a zero byte.
namespace settingsfile
{
    struct Limits
    {
        // The file holds the whole mapping tree: five maps, each as large as a mapping file may be
        // (4 MiB), written as text, and a few small preferences beside them.
        juce::int64 maximumFileBytes = 32 * 1024 * 1024;
        juce::int64 maximumExpandedBytes = 32 * 1024 * 1024;
        int maximumValues = 1024;

        // The XML form: five maps of a mapping file's elements and attributes, a few levels under
        // the settings' own two; far less deep than a stack holds.
        xmltext::DocumentLimits xml { 5 * 4096 + 2048, 5 * 32768 + 4096, 256, 64 };
    };

    // The keys and values of a settings file's bytes, exactly as JUCE would read them (for the
    // XML form: the keys, and a value text only where it is an attribute); nothing when the bytes
    // are not wholly one of the three forms within the limits: cut short, garbage, too large or
    // expanding too far, text that is not UTF-8, an empty key, anything after the last value.
    std::optional<juce::StringPairArray> read (const void* data, size_t size, const Limits& = {});

    enum class State
    {
        absent,       // nothing there: JUCE starts empty settings
        readable,     // JUCE may read it
        unreadable    // not to be given to JUCE: not a regular file, too large, or not settings
    };

    // Looks at the file at the settings' place, reading at most the limit of its size.
    State check (const juce::File&, const Limits& = {});
}
