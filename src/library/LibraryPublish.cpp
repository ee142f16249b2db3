/*
 * Turns map files into catalogue entries and writes the maps, the catalogue and its signature into
 * one folder. The existing catalogue is read first, then each map gets an entry that is merged
 * into the list in memory; writing starts only after all of them have passed. Two lists run side
 * by side: entries becomes the whole catalogue, while maps holds just this request's entries with
 * their bytes.
 */
#include "LibraryPublish.h"
#include "LibraryCatalogue.h"
#include "../model/MappingFileName.h"
#include "MinisignSignature.h"
#include "../shell/LocalFiles.h"
#include "../model/OrvPlus.h"
#include <algorithm>

namespace tarvik
{
    namespace librarytext
    {
        const char* const catalogueFileName = "catalogue.xml";
        const char* const signatureFileName = "catalogue.xml.minisig";

        juce::String notAUserMap (const juce::File& file)
        {
            return file.getFullPathName() + " is not a map of a user-defined protocol";
        }
    }

    namespace
    {
        // The file's name as an id: lower case, anything but letters, digits, "-", "_" and "." a "-".
        juce::String idOfFileName (const juce::File& file)
        {
            // A file named "My Map (2)" gives "my-map--2-".
            juce::String id;

            for (auto c : file.getFileNameWithoutExtension().toLowerCase())
                id << (juce::String ("abcdefghijklmnopqrstuvwxyz0123456789-_.").containsChar (c) ? c : juce::juce_wchar ('-'));

            // Leading punctuation goes before the cut to 64 characters, so the id starts with a
            // letter or digit. A name with nothing left, such as "---", becomes "map".
            id = id.trimCharactersAtStart ("-_.").substring (0, 64);
            return id.isEmpty() ? juce::String ("map") : id;
        }

        // Counts plain numbers on, so "9" becomes "10"; anything else, such as "1.2", is kept as
        // it is. The limit of eight digits keeps the sum within an int.
        juce::String nextVersion (const juce::String& version)
        {
            return version.containsOnly ("0123456789") && version.length() < 9
                       ? juce::String (version.getIntValue() + 1) : version;
        }

        // A missing catalogue means a first publication and leaves entries as they are. One that
        // is there but can't be read is a failure, since going on would overwrite it and lose the
        // maps it lists.
        juce::Result readExistingCatalogue (const juce::File& file, std::vector<LibraryEntry>& entries)
        {
            if (! pathExists (file))
                return juce::Result::ok();

            juce::MemoryBlock document;

            if (! isRegularFile (file) || file.getSize() > maxLibraryCatalogueBytes || ! file.loadFileAsData (document))
                return juce::Result::fail ("Could not read " + file.getFullPathName());

            if (const auto read = readLibraryCatalogue (document.getData(), document.getSize(), entries); read.failed())
                return juce::Result::fail (file.getFullPathName() + ": " + read.getErrorMessage());

            return juce::Result::ok();
        }

        // The version follows the digest: an entry listed as "4" becomes "5" when the map's bytes
        // differ and stays "4" when only its texts do. A replaced entry keeps its place in the
        // list.
        void addOrReplace (std::vector<LibraryEntry>& entries, LibraryEntry entry)
        {
            const auto same = std::find_if (entries.begin(), entries.end(), [&entry] (const auto& e) { return e.id == entry.id; });

            if (same == entries.end())
            {
                entries.push_back (std::move (entry));
                return;
            }

            if (entry.sha256 != same->sha256)
                entry.version = nextVersion (same->version);
            else
                entry.version = same->version;

            *same = std::move (entry);
        }

        juce::Result write (const juce::File& file, const void* data, size_t size)
        {
            return replaceFileContents (file, data, size) ? juce::Result::ok()
                                                          : juce::Result::fail ("Could not write " + file.getFullPathName());
        }
    }

    juce::Result entryForMapFile (const juce::File& map, LibraryEntry& entry, juce::MemoryBlock& bytes)
    {
        // The size on disk is looked at before loading, so that an oversized file is turned away
        // without being read into memory.
        if (! isRegularFile (map) || map.getSize() > maxLibraryMapBytes || ! map.loadFileAsData (bytes))
            return juce::Result::fail ("Could not read " + map.getFullPathName());

        const auto protocol = OrvPlus::protocolOfMappingData (bytes.getData(), bytes.getSize());

        if (! protocol.has_value() || ! isUserDefined (*protocol))
            return juce::Result::fail (librarytext::notAUserMap (map));

        entry.id = idOfFileName (map);
        entry.title = map.getFileNameWithoutExtension();
        entry.protocol = *protocol;
        // A first version, which addOrReplace overrides when the id is already listed.
        entry.version = "1";
        entry.file = entry.id + mappingFileExtension;
        entry.size = (juce::int64) bytes.getSize();
        entry.sha256 = sha256Of (bytes);
        return juce::Result::ok();
    }

    juce::Result publishMaps (const PublishRequest& request, std::vector<LibraryEntry>& published)
    {
        const auto catalogueFile = request.folder.getChildFile (librarytext::catalogueFileName);
        std::vector<LibraryEntry> entries;

        if (const auto read = readExistingCatalogue (catalogueFile, entries); read.failed())
            return read;

        std::vector<std::pair<LibraryEntry, juce::MemoryBlock>> maps;

        for (const auto& file : request.maps)
        {
            LibraryEntry entry;
            juce::MemoryBlock bytes;

            if (const auto made = entryForMapFile (file, entry, bytes); made.failed())
                return made;

            // Different names can give one id, as "My Map" and "my-map" do. Without this stop the
            // second map would overwrite the first one's file.
            for (const auto& earlier : maps)
                if (earlier.first.id == entry.id)
                    return juce::Result::fail ("Two of the maps would be published as " + entry.file);

            if (request.title.isNotEmpty())          entry.title = request.title;
            if (request.description.isNotEmpty())    entry.description = request.description;
            entry.uses = request.uses;
            entry.author = request.author;
            addOrReplace (entries, entry);
            maps.emplace_back (entry, std::move (bytes));
        }

        if (! request.folder.isDirectory() && ! request.folder.createDirectory())
            return juce::Result::fail ("Could not create " + request.folder.getFullPathName());

        // A failure here returns before the catalogue is touched.
        for (const auto& [entry, bytes] : maps)
            if (const auto written = write (request.folder.getChildFile (entry.file), bytes.getData(), bytes.getSize()); written.failed())
                return written;

        // The same string is written and signed, so the signature covers exactly the bytes meant
        // for the file.
        const auto document = writeLibraryCatalogue (entries).toStdString();

        if (const auto written = write (catalogueFile, document.data(), document.size()); written.failed())
            return written;

        const auto signatureFile = request.folder.getChildFile (librarytext::signatureFileName);

        if (request.signingKey != nullptr)
        {
            const auto signature = signMinisign (document.data(), document.size(), librarytext::catalogueFileName,
                                                 *request.signingKey).toStdString();

            if (const auto written = write (signatureFile, signature.data(), signature.size()); written.failed())
                return written;
        }
        else if (signatureFile.existsAsFile() && ! signatureFile.deleteFile())
        {
            return juce::Result::fail ("Could not remove " + signatureFile.getFullPathName());
        }

        // Entries are looked up again by id because maps kept them as they were before merging,
        // with version "1"; the merged list has the version that was written. The result follows
        // the order of the request, and is changed only once everything has succeeded.
        published.clear();

        for (const auto& map : maps)
            for (const auto& entry : entries)
                if (entry.id == map.first.id)
                    published.push_back (entry);

        return juce::Result::ok();
    }
}
