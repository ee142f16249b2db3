/*
 * Turns a catalogue, built in or downloaded, into a LibrarySource that holds either its entries or
 * the reason there are none. A downloaded one passes through fixed steps: fetch the document,
 * check its signature if a key was given, then parse it. The first step to fail ends the reading,
 * and its message becomes the source's problem.
 */
#include "LibrarySource.h"
#include "BuiltInLibrary.h"
#include "LibraryCatalogue.h"
#include "MinisignSignature.h"
#include "MinisignPublicKey.h"

namespace tarvik
{
    namespace librarytext
    {
        const char* const builtInName = "built-in";
        const char* const unsignedRefused = "Unsigned catalogue refused";
    }

    namespace
    {
        // A .minisig file is four short lines.
        constexpr juce::int64 maximumSignatureBytes = 4096;

        const juce::String signatureSuffix (".minisig");

        // Works on a copy that keeps the catalogue and trust, since MapLibrary::sourceRead() finds
        // the waiting source by its catalogue. Entries are cleared so that nothing a failed parse
        // may have added is listed.
        LibrarySource failedSource (LibrarySource source, const juce::String& problem)
        {
            source.problem = problem;
            source.entries.clear();
            return source;
        }

        // The key is read first, so a malformed one is reported without a second download. The
        // signature is checked against the document's bytes exactly as received.
        juce::Result checkSignature (const CatalogueAddress& catalogue, const juce::MemoryBlock& document,
                                     DownloadProgress& progress)
        {
            MinisignPublicKey key;

            if (const auto read = readMinisignPublicKey (catalogue.publicKey, key); read.failed())
                return read;

            juce::MemoryBlock signature;
            DownloadLimits limits;
            limits.maximumBytes = maximumSignatureBytes;
            const auto fetched = downloadLibraryBytes (juce::URL (catalogue.address + signatureSuffix),
                                                       signature, progress, limits);

            // A server that has no signature to offer answers 404: the catalogue is unsigned.
            if (fetched.getErrorMessage() == librarytext::serverAnswered (404))
                return juce::Result::fail (librarytext::unsignedRefused);

            // Other failures keep their own message, so a broken connection is not reported as an
            // unsigned catalogue.
            if (fetched.failed())
                return fetched;

            return verifyMinisignSignature (document.getData(), document.getSize(),
                                            signature.toString(), key);
        }
    }

    // MapLibrary also uses this name to remember which source the selected map belongs to.
    juce::String LibrarySource::name() const
    {
        return isBuiltIn() ? juce::String (librarytext::builtInName) : catalogue.address;
    }

    juce::String LibrarySource::trustText() const
    {
        switch (trust)
        {
            case Trust::builtIn:       return librarytext::builtInName;
            case Trust::signedByKey:   return "signed";
            case Trust::unsigned_:     break;
        }

        return "unsigned";
    }

    LibrarySource builtInLibrary()
    {
        LibrarySource source;
        source.trust = LibrarySource::Trust::builtIn;

        if (const auto document = builtInLibraryFile ("catalogue.xml"))
            if (const auto read = readLibraryCatalogue (document->getData(), document->getSize(), source.entries); read.failed())
                return failedSource (source, read.getErrorMessage());

        return source;
    }

    LibrarySource readCatalogueSource (const CatalogueAddress& catalogue, DownloadProgress& progress)
    {
        LibrarySource source;
        source.catalogue = catalogue;
        // Says only whether a key was given. A source that fails later keeps this value, so
        // signedByKey means a verified signature only when failed() is false as well.
        source.trust = catalogue.publicKey.isEmpty() ? LibrarySource::Trust::unsigned_
                                                     : LibrarySource::Trust::signedByKey;
        juce::MemoryBlock document;
        DownloadLimits limits;
        limits.maximumBytes = maxLibraryCatalogueBytes;

        if (const auto fetched = downloadLibraryBytes (juce::URL (catalogue.address), document, progress, limits); fetched.failed())
            return failedSource (source, fetched.getErrorMessage());

        // Must stay ahead of the parsing below: with a key given, the catalogue reader sees only
        // bytes whose signature has verified.
        if (source.trust == LibrarySource::Trust::signedByKey)
            if (const auto checked = checkSignature (catalogue, document, progress); checked.failed())
                return failedSource (source, checked.getErrorMessage());

        if (const auto read = readLibraryCatalogue (document.getData(), document.getSize(), source.entries); read.failed())
            return failedSource (source, read.getErrorMessage());

        return source;
    }

    juce::URL mapAddressOf (const CatalogueAddress& catalogue, const LibraryEntry& entry)
    {
        // Leaves out the query, so a slash inside it cannot be taken for the end of the folder. An
        // address ending in "maps/catalogue.xml" is cut just after the last slash, and the file
        // "a.xml" then gives "maps/a.xml".
        const auto address = juce::URL (catalogue.address).toString (false);
        return juce::URL (address.substring (0, address.lastIndexOfChar ('/') + 1) + entry.file);
    }
}
