#pragma once

#include "LibraryEntry.h"
#include <functional>
#include <optional>
#include <vector>

namespace tarvik
{
    class MinisignSecretKey;

    // What publishing maps into a library folder is asked to do. The folder can then be served as
    // it is by any static https server: the maps beside their catalogue, DIR/catalogue.xml, and
    // with a key its signature, DIR/catalogue.xml.minisig.
    struct PublishRequest
    {
        juce::Array<juce::File> maps;
        juce::File folder;
        juce::String title;          // for a single map; its file's name when empty
        juce::String description;    // for a single map
        juce::String uses, author;
        const MinisignSecretKey* signingKey = nullptr;
    };

    namespace librarytext
    {
        extern const char* const catalogueFileName;       // "catalogue.xml"
        extern const char* const signatureFileName;       // "catalogue.xml.minisig"
        juce::String notAUserMap (const juce::File&);     // "FILE is not a map of a user-defined protocol"
    }

    // The entry a map file would get: an id from its file's name, the protocol it reads as, its
    // size and digest. Fails, naming the file, for anything that is not a loadable map of a
    // user-defined protocol within the size a library takes.
    juce::Result entryForMapFile (const juce::File& map, LibraryEntry& entry, juce::MemoryBlock& bytes);

    // Copies the maps into the folder and writes its catalogue: entries with the same id as one
    // already listed replace it (its version counted on when the map changed), others are added.
    // Everything is checked before anything is written; the maps are written before the
    // catalogue that lists them, each file whole or not at all. Without a key a signature left
    // from an earlier publication, which could no longer verify, is removed.
    juce::Result publishMaps (const PublishRequest&, std::vector<LibraryEntry>& published);
}
