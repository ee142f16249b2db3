#pragma once

#include "TempFolder.h"
#include "editor/session/FreshSession.h"
#include "library/LibraryCatalogue.h"

// Map files and catalogues for the library's tests, made by the program's own session: a map is
// a protocol's map as the editor saves it, with one control changed so that maps differ.
namespace libraryfixtures
{
    inline juce::File writeMap (const TempFolder& folder, const juce::String& name, Protocol protocol,
                                int numberPosition = 5)
    {
        FreshSession session;
        session.chooseProtocol (protocol);

        if (isUserDefined (protocol))
            session.choose (ValueListId::number, 1, numberPosition);

        const auto file = folder.file (name);
        session.saveFile (file);
        return file;
    }

    inline tarvik::LibraryEntry entryFor (const juce::String& id, const juce::File& map, Protocol protocol)
    {
        juce::MemoryBlock bytes;
        map.loadFileAsData (bytes);
        tarvik::LibraryEntry entry;
        entry.id = id;
        entry.title = "Map " + id;
        entry.protocol = protocol;
        entry.file = map.getFileName();
        entry.size = (juce::int64) bytes.getSize();
        entry.sha256 = tarvik::sha256Of (bytes);
        return entry;
    }
}
