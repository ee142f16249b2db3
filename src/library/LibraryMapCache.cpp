/*
 * Keeps fetched maps under a key made from the current selection. A request is answered from that
 * store when it can be; otherwise the work fetches, and its callback stores the map before telling
 * the caller. A failed fetch stores nothing, so the next request tries again.
 */
#include "LibraryMapCache.h"

namespace tarvik
{
    LibraryMapCache::LibraryMapCache (const MapLibrary& l, LibraryWork& w) : library (l), work (w)
    {
    }

    std::optional<juce::String> LibraryMapCache::selectedKey() const
    {
        const auto* entry = library.selectedEntry();

        if (entry == nullptr)
            return std::nullopt;

        // Ids are unique within their source only.
        return library.selectedSource()->name() + "\n" + entry->id;
    }

    const LibraryMap* LibraryMapCache::selectedMap() const
    {
        if (const auto key = selectedKey())
            if (const auto found = fetchedMaps.find (*key); found != fetchedMaps.end())
                return &found->second;

        return nullptr;
    }

    void LibraryMapCache::withSelectedMap (std::function<void (const LibraryMap&)> then, std::function<void (const FetchEnd&)> fetched)
    {
        const auto key = selectedKey();

        if (! key)
            return;

        if (const auto* map = selectedMap())
        {
            then (*map);
            return;
        }

        // Copied along with the key, because the selection may have moved on by the time the
        // answer comes.
        const auto wanted = *library.selectedEntry();

        work.fetchMap (*library.selectedSource(), wanted, [this, key, wanted, then, fetched] (const juce::Result& result, const LibraryMap& map)
        {
            // A map asked for twice before it came is kept as it came first, where it is shown.
            if (result.wasOk())
                fetchedMaps.emplace (*key, map);

            fetched ({ wanted, result, selectedKey() == key });

            // Hands out the stored map rather than the callback's argument, so the reference stays
            // good afterwards.
            if (result.wasOk())
                then (fetchedMaps.at (*key));
        });
    }
}
