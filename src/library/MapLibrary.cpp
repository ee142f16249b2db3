/*
 * Keeps the library's sources and turns them into the rows a list shows. A shown row is reached
 * through two indexes: visible holds positions in rows, and each of those rows holds the position
 * of a source and of an entry within it. Because these are plain positions, a method that changes
 * allSources ends in rebuildRows, while a new search only filters the rows again. The waiting
 * flags run parallel to allSources, so both lists grow and shrink together. The selection is kept
 * apart from the positions and looked up again whenever it is asked for.
 */
#include "MapLibrary.h"
#include <algorithm>

namespace tarvik
{
    namespace
    {
        juce::String mapsCounted (size_t count)
        {
            return count == 1 ? juce::String ("1 map") : juce::String ((int) count) + " maps";
        }
    }

    juce::String MapLibrary::columnName (Column column)
    {
        switch (column)
        {
            case Column::title:      return "Title";
            case Column::protocol:   return "Protocol";
            case Column::uses:       return "Uses";
            case Column::author:     return "Author";
            case Column::version:    return "Version";
            case Column::source:     return "Source";
            case Column::trust:      break;
        }

        return "Signed";
    }

    MapLibrary::MapLibrary (const std::vector<CatalogueAddress>& catalogues)
    {
        // The built-in library takes index 0 and never waits; the loops over catalogues start at 1
        // because of it.
        allSources.push_back (builtInLibrary());
        waiting.push_back (false);

        for (const auto& catalogue : catalogues)
            addCatalogue (catalogue);

        // Without catalogues, addCatalogue has not run, and this call alone makes the built-in
        // rows.
        rebuildRows();
    }

    void MapLibrary::addCatalogue (const CatalogueAddress& catalogue)
    {
        LibrarySource source;
        source.catalogue = catalogue;
        // Provisional until sourceRead replaces the whole source: a key has been given, but
        // nothing is verified yet.
        source.trust = catalogue.publicKey.isEmpty() ? LibrarySource::Trust::unsigned_ : LibrarySource::Trust::signedByKey;
        allSources.push_back (source);
        waiting.push_back (true);
        rebuildRows();
    }

    void MapLibrary::removeCatalogue (const juce::String& address)
    {
        for (size_t i = 1; i < allSources.size(); ++i)
            if (allSources[i].catalogue.address == address)
            {
                allSources.erase (allSources.begin() + (long) i);
                // The flag goes with its source; otherwise the flags of all later catalogues would
                // be off by one.
                waiting.erase (waiting.begin() + (long) i);
                break;
            }

        rebuildRows();
    }

    void MapLibrary::sourceRead (const LibrarySource& read)
    {
        // A result whose catalogue has been removed in the meantime matches nothing and is
        // dropped.
        for (size_t i = 1; i < allSources.size(); ++i)
            if (allSources[i].catalogue == read.catalogue)
            {
                allSources[i] = read;
                waiting[i] = false;
            }

        rebuildRows();
    }

    std::vector<CatalogueAddress> MapLibrary::catalogues() const
    {
        std::vector<CatalogueAddress> added;

        for (size_t i = 1; i < allSources.size(); ++i)
            added.push_back (allSources[i].catalogue);

        return added;
    }

    bool MapLibrary::isWaiting (int source) const
    {
        return juce::isPositiveAndBelow (source, (int) waiting.size()) && waiting[(size_t) source];
    }

    juce::String MapLibrary::sourceLine (int index) const
    {
        // An index out of range throws here, unlike in isWaiting and cellText, which answer false
        // or an empty text.
        const auto& source = allSources.at ((size_t) index);
        // A catalogue added with a key counts as signed only once its signature has verified.
        const auto keyed = source.trust == LibrarySource::Trust::signedByKey;
        const auto trust = keyed && (isWaiting (index) || source.failed()) ? juce::String ("key given") : source.trustText();
        const auto name = source.isBuiltIn() ? source.name() : source.name() + " (" + trust + ")";

        if (isWaiting (index))
            return name + ": reading...";

        return name + ": " + (source.failed() ? source.problem : mapsCounted (source.entries.size()));
    }

    void MapLibrary::setSearch (const juce::String& search)
    {
        searchText = search;
        // The selection is left alone, so a map hidden by one search is selected again when a
        // later one shows it.
        visible = filterLibraryRows (rows, searchText);
    }

    juce::String MapLibrary::cellText (int visibleRow, Column column) const
    {
        if (! juce::isPositiveAndBelow (visibleRow, visibleCount()))
            return {};

        // With visible = {2, 5}, visible row 1 is rows[5], which names the source and the entry.
        const auto& row = rows[(size_t) visible[(size_t) visibleRow]];
        const auto& source = allSources[(size_t) row.source];
        const auto& entry = source.entries[(size_t) row.entry];

        switch (column)
        {
            case Column::title:      return entry.title;
            case Column::protocol:   return mapTitle (entry.protocol);
            case Column::uses:       return entry.uses;
            case Column::author:     return entry.author;
            case Column::version:    return entry.version;
            // The built-in maps come from no address: their Signed cell says "built-in", once.
            case Column::source:     return source.isBuiltIn() ? juce::String() : source.name();
            case Column::trust:      break;
        }

        return source.trustText();
    }

    void MapLibrary::select (int visibleRow)
    {
        // Clearing first means that a row out of range, such as -1, deselects.
        selected.reset();

        if (juce::isPositiveAndBelow (visibleRow, visibleCount()))
        {
            const auto& row = rows[(size_t) visible[(size_t) visibleRow]];
            selected = std::make_pair (allSources[(size_t) row.source].name(),
                                       allSources[(size_t) row.source].entries[(size_t) row.entry].id);
        }
    }

    int MapLibrary::selectedRow() const
    {
        if (! selected.has_value())
            return -1;

        // Where several shown rows share the source name and id, the first is the selected one.
        for (int i = 0; i < visibleCount(); ++i)
        {
            const auto& row = rows[(size_t) visible[(size_t) i]];
            const auto& source = allSources[(size_t) row.source];

            if (source.name() == selected->first && source.entries[(size_t) row.entry].id == selected->second)
                return i;
        }

        return -1;
    }

    // The pointer leads into allSources, so it must not be kept across addCatalogue,
    // removeCatalogue or sourceRead.
    const LibraryEntry* MapLibrary::selectedEntry() const
    {
        const auto row = selectedRow();
        return row < 0 ? nullptr : &allSources[(size_t) rows[(size_t) visible[(size_t) row]].source]
                                        .entries[(size_t) rows[(size_t) visible[(size_t) row]].entry];
    }

    const LibrarySource* MapLibrary::selectedSource() const
    {
        const auto row = selectedRow();
        return row < 0 ? nullptr : &allSources[(size_t) rows[(size_t) visible[(size_t) row]].source];
    }

    // The rows come first, since the filter's result is positions in them; the current search
    // stays in force.
    void MapLibrary::rebuildRows()
    {
        rows = libraryRows (allSources);
        visible = filterLibraryRows (rows, searchText);
    }
}
