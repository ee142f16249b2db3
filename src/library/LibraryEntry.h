#pragma once

#include "../model/Enumerations.h"
#include <juce_core/juce_core.h>

namespace tarvik
{
    // One map a library offers, as its catalogue lists it. Only maps of the two user-defined
    // protocols are offered: a factory protocol's map is fixed, so a library map for one could
    // never be opened.
    struct LibraryEntry
    {
        juce::String id;            // unique in its catalogue: lower-case letters, digits, "-", "_" and "."
        juce::String title;
        Protocol protocol = Protocol::usrdefMcp;
        juce::String description;
        juce::String uses;          // words to search: the DAWs or uses the map is meant for
        juce::String author;
        juce::String version;
        juce::String file;          // the map file's name, relative to the catalogue's folder
        juce::int64 size = 0;       // the map file's size in bytes
        juce::String sha256;        // its SHA-256, 64 lower-case hexadecimal digits

        bool operator== (const LibraryEntry&) const;
    };

    // A map file from a library is read whole into memory, like a catalogue: neither comes
    // anywhere near this.
    constexpr juce::int64 maxLibraryMapBytes = 1024 * 1024;
    constexpr juce::int64 maxLibraryCatalogueBytes = 1024 * 1024;

    // The SHA-256 of bytes in lower-case hexadecimal.
    juce::String sha256Of (const void* data, size_t size);
    juce::String sha256Of (const juce::MemoryBlock&);
}
