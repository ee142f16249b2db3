#pragma once

#include "LibraryEntry.h"
#include <vector>

namespace tarvik
{
    // A map library's catalogue: an XML document, <mapLibrary version="1">, with one <map> per
    // map and every field an attribute:
    //
    //   <map id="learn-every-control" title="..." protocol="usrdef-mcp" description="..."
    //        uses="..." author="..." version="..." file="learn-every-control.mapora"
    //        size="10461" sha256="..."/>
    //
    // The reader takes the document from outside (a server, a built-in resource, a folder being
    // published into) and trusts none of it: the bytes are bounded and parsed by the strict XML
    // reader, every entry is checked and a catalogue with one bad entry is refused whole, with the
    // entry's id and the reason, since a catalogue that lies about one map is not to be believed
    // about the others.
    namespace librarytext
    {
        extern const char* const notACatalogue;        // "Not a map catalogue"
        extern const char* const catalogueTooLarge;    // "Catalogue is too large"
    }

    // Entries in document order, or the reason the catalogue is refused (entries left as they were).
    juce::Result readLibraryCatalogue (const void* data, size_t size, std::vector<LibraryEntry>& entries);

    // The catalogue's document for the entries, UTF-8, as the reader reads it back.
    juce::String writeLibraryCatalogue (const std::vector<LibraryEntry>& entries);

    // Whether a text may be an entry's file: a relative path of plain names ("name.mapora",
    // "hui/name.mapora"), none starting with a dot and none with anything but letters, digits,
    // "-", "_" and ".". So no "..", no absolute path, no scheme, no query and no escapes: an
    // entry can only ever name a file beside or below its catalogue.
    bool isPlainLibraryFileName (const juce::String&);

    // Whether a text may be an entry's id: 1-64 of lower-case letters, digits, "-", "_" and ".",
    // starting with a letter or a digit.
    bool isLibraryId (const juce::String&);
}
