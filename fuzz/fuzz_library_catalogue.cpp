// Feeds arbitrary bytes to the map library's catalogue reader, as a server's catalogue arrives.
// Invariants: a catalogue that is read lists only entries that are safe to act on (a plain id, a
// file name that stays beside the catalogue, a user-defined protocol, a size within the bound, a
// well-formed digest), each entry's map is fetched from its catalogue's own server and folder,
// and what is read is written and read back to the same entries.
#include "FuzzInput.h"
#include "library/LibraryCatalogue.h"
#include "library/LibrarySource.h"

using fuzzinput::check;

namespace
{
    // Whether a relative file, taken as a path below a folder or as the last part of an address,
    // can only name something inside it: no root, drive or scheme, no separator but "/", no escape
    // a server would decode, and no part that is empty, "." or "..". Two dots inside a name
    // ("v1..2.mapora") are only part of that name.
    bool staysInsideItsFolder (const juce::String& file)
    {
        if (file.isEmpty() || file.startsWithChar ('/') || file.containsAnyOf (":\\%?#"))
            return false;

        for (const auto& part : juce::StringArray::fromTokens (file, "/", {}))
            if (part.isEmpty() || part == "." || part == "..")
                return false;

        return true;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<tarvik::LibraryEntry> entries;

    if (tarvik::readLibraryCatalogue (data, size, entries).failed())
        return 0;

    for (const auto& entry : entries)
    {
        check (tarvik::isLibraryId (entry.id), "an entry's id is a plain name");
        check (tarvik::isPlainLibraryFileName (entry.file) && staysInsideItsFolder (entry.file), "an entry's file stays beside its catalogue");
        check (tarvik::mapAddressOf ({ "https://127.0.0.1:48001", {} }, entry).toString (true) == "https://127.0.0.1:48001/" + entry.file
                && tarvik::mapAddressOf ({ "https://u@[::1]:8443/a/catalogue.xml?d=/b/#c/", {} }, entry).toString (true) == "https://u@[::1]:8443/a/" + entry.file,
               "an entry's map is fetched from its catalogue's own server, in its folder");
        check (isUserDefined (entry.protocol), "an entry is a map of a user-defined protocol");
        check (entry.size > 0 && entry.size <= tarvik::maxLibraryMapBytes, "an entry's size is within the bound");
        check (entry.sha256.length() == 64 && entry.sha256.containsOnly ("0123456789abcdef"), "an entry's digest is well formed");
    }

    const auto written = tarvik::writeLibraryCatalogue (entries).toStdString();
    std::vector<tarvik::LibraryEntry> again;
    check (tarvik::readLibraryCatalogue (written.data(), written.size(), again).wasOk(), "a written catalogue reads");
    check (again == entries, "a written catalogue reads back to the same entries");
    return 0;
}
