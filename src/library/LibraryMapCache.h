#pragma once

#include "LibraryWork.h"
#include "MapLibrary.h"
#include <map>

namespace tarvik
{
    // The maps of a library fetched so far, each kept once by its source and id, and the rule
    // that gives the selected map: from here when it has been fetched, else fetched by the work
    // and kept. A map is fetched, checked and read once however often it is drawn, opened or saved.
    class LibraryMapCache
    {
    public:
        // For a library and a work that outlive this.
        LibraryMapCache (const MapLibrary&, LibraryWork&);

        // How a fetch of a selected map ended: ok, or why it failed; and whether the map is still
        // the one selected, since the user may have chosen another meanwhile.
        struct FetchEnd
        {
            LibraryEntry entry;
            juce::Result result = juce::Result::ok();
            bool stillSelected = true;
        };

        // The selected map when it has been fetched; nothing when none is selected or it has not
        // been fetched yet. It stays where it is for the life of this.
        const LibraryMap* selectedMap() const;

        // `then` runs with the selected map: at once when it has been fetched, else on the message
        // thread once the work has fetched it. A fetch's end is told to `fetched` first, and
        // `then` runs only after one that succeeded. Nothing happens when no map is selected.
        void withSelectedMap (std::function<void (const LibraryMap&)> then, std::function<void (const FetchEnd&)> fetched);

    private:
        std::optional<juce::String> selectedKey() const;

        const MapLibrary& library;
        LibraryWork& work;
        std::map<juce::String, LibraryMap> fetchedMaps;   // by source and id
    };
}
