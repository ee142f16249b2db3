#pragma once

#include "CommandLine.h"
#include "library/LibrarySource.h"
#include <vector>

namespace mapora
{
    // A key file's text (a minisign public or secret key file: two short lines), or why not.
    juce::Result readKeyFile (const juce::String& path, juce::File& file, juce::String& text);

    // The library sources a `mapora library` command line names: each --catalogue URL with the
    // public key of the --key PUBKEY_FILE right after it, if any; with none, the built-in library.
    // A usage problem (a --key without its catalogue, a key file that cannot be read) fails.
    juce::Result librarySourcesOf (const CommandLine&, std::vector<tarvik::CatalogueAddress>& catalogues);

    // The sources read: the built-in library when no catalogue is given, else each catalogue.
    // A source that fails is said on standard error ("SOURCE: reason") and kept, listing nothing.
    std::vector<tarvik::LibrarySource> readLibrarySources (const std::vector<tarvik::CatalogueAddress>&);
}
