#pragma once

#include "LibraryDownload.h"
#include "LibraryEntry.h"
#include <vector>

namespace tarvik
{
    // A catalogue the user added: its https address and, optionally, the public key it must be
    // signed with (minisign's, the base64 line of its .pub file).
    struct CatalogueAddress
    {
        juce::String address;
        juce::String publicKey;

        bool operator== (const CatalogueAddress& other) const
        {
            return address == other.address && publicKey == other.publicKey;
        }
    };

    // Where a library's maps come from, and what became of reading it.
    struct LibrarySource
    {
        enum class Trust { builtIn, signedByKey, unsigned_ };

        CatalogueAddress catalogue;        // empty for the built-in library
        Trust trust = Trust::unsigned_;
        juce::String problem;              // why the source lists nothing; empty when it was read
        std::vector<LibraryEntry> entries;

        bool isBuiltIn() const   { return trust == Trust::builtIn; }
        bool failed() const      { return problem.isNotEmpty(); }

        // "built-in" or the catalogue's address.
        juce::String name() const;
        // "built-in", "signed" or "unsigned".
        juce::String trustText() const;
    };

    namespace librarytext
    {
        extern const char* const builtInName;             // "built-in"
        extern const char* const unsignedRefused;         // "Unsigned catalogue refused"
    }

    // The program's own library, from its resources; never fails.
    LibrarySource builtInLibrary();

    // A catalogue read from its address. With a public key its signature, the same address with
    // ".minisig" added, must verify first: a catalogue without one is refused, and one that does
    // not verify under the key lists nothing. Either way the result says why in `problem`.
    LibrarySource readCatalogueSource (const CatalogueAddress&, DownloadProgress&);

    // The address of an entry's map file: the entry's file, a relative reference, resolved against
    // the catalogue's address as RFC 3986 resolves one. It stays on the catalogue's scheme, host
    // and port, in its folder: "https://host:8443" and "https://host/a/catalogue.xml?v=2" give
    // "https://host:8443/m.mapora" and "https://host/a/m.mapora".
    juce::URL mapAddressOf (const CatalogueAddress&, const LibraryEntry&);
}
