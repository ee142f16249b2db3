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

        // An address's parts as RFC 3986 (appendix B) splits them; its query and fragment are of
        // no use to a reference resolved against it.
        struct AddressParts
        {
            juce::String scheme;
            bool hasAuthority = false;
            juce::String authority, path;
        };

        AddressParts splitAddress (const juce::String& address)
        {
            AddressParts parts;
            auto rest = address;

            if (const auto end = rest.indexOfAnyOf (":/?#"); end > 0 && rest[end] == ':')
            {
                parts.scheme = rest.substring (0, end);
                rest = rest.substring (end + 1);
            }

            if (rest.startsWith ("//"))
            {
                const auto end = rest.indexOfAnyOf ("/?#", 2);
                parts.hasAuthority = true;
                parts.authority = rest.substring (2, end < 0 ? rest.length() : end);
                rest = rest.substring (2 + parts.authority.length());
            }

            const auto end = rest.indexOfAnyOf ("?#");
            parts.path = end < 0 ? rest : rest.substring (0, end);
            return parts;
        }

        // RFC 3986, 5.2.3: a relative path beside the last part of the base's path. An address
        // with a host and no path at all, "https://host:port", has the root as its folder.
        juce::String mergedPath (const AddressParts& base, const juce::String& relativePath)
        {
            if (base.hasAuthority && base.path.isEmpty())
                return "/" + relativePath;

            return base.path.substring (0, base.path.lastIndexOfChar ('/') + 1) + relativePath;
        }

        // RFC 3986, 5.2.4: "." and ".." parts of a path taken away, as a server (and curl, before
        // it asks one) takes them: "/a/../b/m.mapora" is "/b/m.mapora".
        juce::String withoutDotSegments (juce::String input)
        {
            juce::String output;
            const auto dropLastPart = [&output] { output = output.substring (0, juce::jmax (0, output.lastIndexOfChar ('/'))); };

            while (input.isNotEmpty())
            {
                if (input.startsWith ("../"))         input = input.substring (3);
                else if (input.startsWith ("./"))     input = input.substring (2);
                else if (input.startsWith ("/./"))    input = input.substring (2);
                else if (input == "/.")               input = "/";
                else if (input.startsWith ("/../"))   { input = input.substring (3); dropLastPart(); }
                else if (input == "/..")              { input = "/"; dropLastPart(); }
                else if (input == "." || input == "..") input = {};
                else
                {
                    const auto end = input.indexOfChar (1, '/');
                    const auto part = end < 0 ? input : input.substring (0, end);
                    output += part;
                    input = input.substring (part.length());
                }
            }

            return output;
        }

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
            if (fetched.refusedWith (404))
                return juce::Result::fail (librarytext::unsignedRefused);

            if (fetched.failed())
                return fetched.result;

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
        source.trust = catalogue.publicKey.isEmpty() ? LibrarySource::Trust::unsigned_
                                                     : LibrarySource::Trust::signedByKey;
        juce::MemoryBlock document;
        DownloadLimits limits;
        limits.maximumBytes = maxLibraryCatalogueBytes;

        if (const auto fetched = downloadLibraryBytes (juce::URL (catalogue.address), document, progress, limits); fetched.failed())
            return failedSource (source, fetched.result.getErrorMessage());

        if (source.trust == LibrarySource::Trust::signedByKey)
            if (const auto checked = checkSignature (catalogue, document, progress); checked.failed())
                return failedSource (source, checked.getErrorMessage());

        if (const auto read = readLibraryCatalogue (document.getData(), document.getSize(), source.entries); read.failed())
            return failedSource (source, read.getErrorMessage());

        return source;
    }

    juce::URL mapAddressOf (const CatalogueAddress& catalogue, const LibraryEntry& entry)
    {
        // The catalogue's scheme and authority are kept as they are written, so the map is asked
        // of whatever host and port the catalogue itself was asked of, userinfo and all. The file
        // is plain names that the catalogue's reader let through (no "?", "#", ":", "%", no
        // backslash, no part that is empty, "." or ".."): it only ever adds a path in the folder.
        const auto base = splitAddress (catalogue.address);
        auto address = base.scheme.isEmpty() ? juce::String() : base.scheme + ":";

        if (base.hasAuthority)
            address << "//" << base.authority;

        return juce::URL (address + withoutDotSegments (mergedPath (base, entry.file)));
    }
}
