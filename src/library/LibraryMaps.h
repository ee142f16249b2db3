#pragma once

#include "LibrarySource.h"
#include <juce_data_structures/juce_data_structures.h>

namespace tarvik
{
    namespace librarytext
    {
        extern const char* const sizeMismatch;       // "Size does not match"
        extern const char* const digestMismatch;     // "Digest does not match"
        extern const char* const notItsProtocol;     // "Not a map of the protocol its catalogue names"
        extern const char* const notInLibrary;       // "No such map in the library"
    }

    // A map of a library as fetched: checked against its entry and read once, so that whatever
    // shows it, opens it or saves it takes it from here and never reads its bytes again.
    struct LibraryMap
    {
        LibraryEntry entry;
        juce::MemoryBlock bytes;   // byte for byte as its source holds them: what Save As writes
        juce::ValueTree map;       // the bytes read as a map, as strictly as a file the user loads
    };

    // The map file of an entry, byte for byte as its source holds it: from the program's
    // resources, or downloaded from beside its catalogue. Its size and its SHA-256 are compared
    // with the entry's before anything reads it, then it must read, as strictly as a file the
    // user loads, as a map of the protocol the entry names. On failure `map` is left as it was.
    juce::Result fetchLibraryMap (const LibrarySource&, const LibraryEntry&, LibraryMap& map, DownloadProgress&);

    // The bytes checked as above against the entry; the map they hold into `read`, when given,
    // once they pass.
    juce::Result checkLibraryMap (const LibraryEntry&, const juce::MemoryBlock& map, juce::ValueTree* read = nullptr);
}
