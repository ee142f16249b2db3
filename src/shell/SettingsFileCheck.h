#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// The settings file is read by JUCE's PropertiesFile, which trusts it: it inflates a compressed
// file whole, reads every text as UTF-8 unchecked, and parses a file that is not binary with its
// own recursive XML reader (a document nested 50,000 deep ends the program on its stack). So the
// file is checked here first, within bounds, and JUCE is given it only when it passes.
//
// The program writes JUCE's compressed binary form: "CPRP" and a zlib stream of a list, a
// little-endian count and, per value, a key and a value, each UTF-8 text ended by a zero byte.
// The same list uncompressed after "PROP", which JUCE reads the same way, is taken too. JUCE's
// third form, XML, is not: beyond its depth, JUCE's reading of it writes each value back out as
// text, and a well-formed value with text before a nested element makes that writer pass a null
// pointer to strlen. No bound keeps that out, and the program never writes the form.
namespace settingsfile
{
    struct Limits
    {
        // The file holds the whole mapping tree: five maps, each as large as a mapping file may be
        // (4 MiB), written as text, and a few small preferences beside them.
        juce::int64 maximumFileBytes = 32 * 1024 * 1024;
        juce::int64 maximumExpandedBytes = 32 * 1024 * 1024;
        int maximumValues = 1024;
    };

    // The keys and values of a settings file's bytes, exactly as JUCE reads them; nothing when
    // the bytes are not wholly one of the two binary forms within the limits: cut short, garbage,
    // XML, too large or expanding too far, more values than allowed, text that is not UTF-8, an
    // empty key, anything after the last value or the stream's end.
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
