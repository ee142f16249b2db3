#pragma once

#include "LibrarySearch.h"
#include <optional>
#include <vector>

namespace tarvik
{
    // What the library window shows, without the pixels: its sources (the built-in library first,
    // then the catalogues the user added, in order), the maps the search keeps, the selected one,
    // and every text of its list and of its sources' lines. The window shows and forwards; this
    // decides, and the tests and the benchmark drive it the same way.
    class MapLibrary
    {
    public:
        enum class Column { title, protocol, uses, author, version, source, trust };
        static constexpr int columnCount = 7;
        static juce::String columnName (Column);   // "Title", "Protocol", "Uses", ...

        // The built-in library read, each catalogue waiting to be read.
        explicit MapLibrary (const std::vector<CatalogueAddress>& catalogues = {});

        // A source as it was read (its address names it) takes the place of the waiting one.
        void sourceRead (const LibrarySource&);
        void addCatalogue (const CatalogueAddress&);
        void removeCatalogue (const juce::String& address);

        const std::vector<LibrarySource>& sources() const      { return allSources; }
        std::vector<CatalogueAddress> catalogues() const;
        bool isWaiting (int source) const;

        // One line for each source: "built-in: 4 maps", "ADDRESS (signed): 3 maps",
        // "ADDRESS (unsigned): reading...", "ADDRESS (key given): Signature does not verify".
        juce::String sourceLine (int source) const;

        // The search, as typed; the rows it keeps stay in order, and the selection stays on its
        // map while that map is kept.
        void setSearch (const juce::String&);
        const juce::String& search() const                     { return searchText; }
        int visibleCount() const                               { return (int) visible.size(); }
        // The Source of a catalogue's map is its address; that of a built-in map is empty, its
        // Signed cell already saying "built-in".
        juce::String cellText (int visibleRow, Column) const;

        void select (int visibleRow);
        // The selected row among those shown; -1 for none.
        int selectedRow() const;
        const LibraryEntry* selectedEntry() const;
        const LibrarySource* selectedSource() const;

    private:
        void rebuildRows();

        std::vector<LibrarySource> allSources;
        std::vector<bool> waiting;
        std::vector<LibraryRow> rows;
        std::vector<int> visible;
        juce::String searchText;
        // The selected map by source and id, which filtering and re-reading do not move.
        std::optional<std::pair<juce::String, juce::String>> selected;
    };
}
