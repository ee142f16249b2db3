/*
 * Turns the --catalogue and --key options into catalogue addresses and reads the library sources
 * behind them. librarySourcesOf must run first, as its list decides what readLibrarySources reads;
 * an empty list means the built-in library. readKeyFile also serves the publish command, for its
 * secret key.
 */
#include "LibrarySources.h"
#include "CommandArguments.h"
#include "Commands.h"
#include "library/MinisignPublicKey.h"
#include "shell/LocalFiles.h"

namespace mapora
{
namespace
{
    // A public key file is two short lines.
    constexpr juce::int64 maximumKeyFileBytes = 4096;

    // The key is parsed and written out again as a single line, so a malformed file is refused
    // here and the catalogue gets one uniform form.
    juce::Result readPublicKeyFile (const juce::String& path, juce::String& key)
    {
        juce::File file;
        juce::String text;

        if (const auto read = readKeyFile (path, file, text); read.failed())
            return read;

        tarvik::MinisignPublicKey parsed;

        if (const auto read = tarvik::readMinisignPublicKey (text, parsed); read.failed())
            return juce::Result::fail (file.getFullPathName() + ": " + read.getErrorMessage());

        key = tarvik::minisignPublicKeyLine (parsed);
        return juce::Result::ok();
    }
}

// `file` is set even on failure, so callers can name it; `text` is left untouched then.
juce::Result readKeyFile (const juce::String& path, juce::File& file, juce::String& text)
{
    file = argumentFile (path);

    // The size is tested before loading, so a large file named by mistake is not read into memory.
    // 4096 bytes still pass, 4097 do not.
    if (! isRegularFile (file) || file.getSize() > maximumKeyFileBytes)
        return juce::Result::fail ("Could not read the key file " + file.getFullPathName());

    text = file.loadFileAsString();
    return juce::Result::ok();
}

juce::Result librarySourcesOf (const CommandLine& line, std::vector<tarvik::CatalogueAddress>& catalogues)
{
    catalogues.clear();

    // Relies on `repeated` keeping the order typed, since a key belongs to the catalogue just
    // before it.
    for (const auto& [option, value] : line.repeated)
    {
        if (option == "--catalogue")
        {
            catalogues.push_back ({ value, {} });
            continue;
        }

        // Whatever is not --catalogue is taken as --key here, so another repeatable option would
        // need its own branch. A key with no catalogue before it fails, and so does a second key
        // for one catalogue, as in --catalogue A --key K --key L.
        if (catalogues.empty() || catalogues.back().publicKey.isNotEmpty())
            return juce::Result::fail ("--key follows the --catalogue it is the key of");

        if (const auto read = readPublicKeyFile (value, catalogues.back().publicKey); read.failed())
            return read;
    }

    return juce::Result::ok();
}

std::vector<tarvik::LibrarySource> readLibrarySources (const std::vector<tarvik::CatalogueAddress>& catalogues)
{
    std::vector<tarvik::LibrarySource> sources;

    if (catalogues.empty())
        sources.push_back (tarvik::builtInLibrary());

    for (const auto& catalogue : catalogues)
    {
        tarvik::DownloadProgress progress;
        sources.push_back (tarvik::readCatalogueSource (catalogue, progress));
    }

    // Reported after all sources were read, in their order; the failed ones stay in the result so
    // that callers can still see the failure.
    for (const auto& source : sources)
        if (source.failed())
            printError (source.name() + ": " + source.problem);

    return sources;
}
}
