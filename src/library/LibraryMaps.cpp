/*
 * Gets a library map's bytes and lets them out only once they match their catalogue entry.
 * Built-in bytes come from the program's resources, others from a download, and both go through
 * the same check. The caller's map is assigned last, after every step that can fail.
 */
#include "LibraryMaps.h"
#include "BuiltInLibrary.h"
#include "../model/Controls.h"
#include "../model/OrvPlus.h"

namespace tarvik
{
    namespace librarytext
    {
        const char* const sizeMismatch = "Size does not match";
        const char* const digestMismatch = "Digest does not match";
        const char* const notItsProtocol = "Not a map of the protocol its catalogue names";
        const char* const notInLibrary = "No such map in the library";
    }

    juce::Result checkLibraryMap (const LibraryEntry& entry, const juce::MemoryBlock& map, juce::ValueTree* read)
    {
        // The cheapest test comes first: a wrong length is refused without hashing the bytes.
        if ((juce::int64) map.getSize() != entry.size)
            return juce::Result::fail (librarytext::sizeMismatch);

        if (sha256Of (map) != entry.sha256)
            return juce::Result::fail (librarytext::digestMismatch);

        const auto tree = OrvPlus::readMappingData (map.getData(), map.getSize());

        if (! tree.has_value() || protocolOfMap (*tree) != entry.protocol)
            return juce::Result::fail (librarytext::notItsProtocol);

        if (read != nullptr)
            *read = *tree;

        return juce::Result::ok();
    }

    juce::Result fetchLibraryMap (const LibrarySource& source, const LibraryEntry& entry,
                                  LibraryMap& map, DownloadProgress& progress)
    {
        juce::MemoryBlock fetched;

        if (source.isBuiltIn())
        {
            auto file = builtInLibraryFile (entry.file);

            if (! file.has_value())
                return juce::Result::fail (librarytext::notInLibrary);

            fetched = std::move (*file);
        }
        else
        {
            // One byte more than the entry says is enough to know the file is not the one listed.
            DownloadLimits limits;
            // An entry of 5000 bytes sets a limit of 5001, so a longer file is cut off early
            // instead of being downloaded whole. The library's own ceiling still caps larger
            // entries.
            limits.maximumBytes = juce::jmin (entry.size + 1, maxLibraryMapBytes);

            const auto downloaded = downloadLibraryBytes (mapAddressOf (source.catalogue, entry), fetched, progress, limits);

            // Running over a limit taken from the entry means its size is wrong; for an entry at
            // the ceiling the download's own error is passed on instead.
            if (downloaded.end == TransferEnd::tooLarge && entry.size < maxLibraryMapBytes)
                return juce::Result::fail (librarytext::sizeMismatch);

            if (downloaded.failed())
                return downloaded.result;
        }

        juce::ValueTree read;

        if (const auto checked = checkLibraryMap (entry, fetched, &read); checked.failed())
            return checked;

        map = { entry, std::move (fetched), read };
        return juce::Result::ok();
    }
}
