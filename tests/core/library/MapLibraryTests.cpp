// What the library window shows, without the pixels: the built-in library first, each catalogue's
// line as it is read or refused, and a selection that stays on its map while the search keeps it.
#include <gtest/gtest.h>
#include "library/MapLibrary.h"

using namespace tarvik;

namespace
{
    LibrarySource readSource (const CatalogueAddress& catalogue, std::initializer_list<const char*> titles)
    {
        LibrarySource source;
        source.catalogue = catalogue;
        source.trust = catalogue.publicKey.isEmpty() ? LibrarySource::Trust::unsigned_ : LibrarySource::Trust::signedByKey;

        for (const auto* title : titles)
        {
            LibraryEntry entry;
            entry.title = title;
            entry.id = juce::String (title).toLowerCase();
            source.entries.push_back (entry);
        }

        return source;
    }

    TEST (MapLibrary, SourcesAreListedWithTheirStateAndKeptInOrder)
    {
        const CatalogueAddress plain { "https://a.example/catalogue.xml", {} }, keyed { "https://b.example/catalogue.xml", "KEY" };
        MapLibrary library ({ plain, keyed });
        const auto builtIn = (int) library.sources()[0].entries.size();
        EXPECT_GE (builtIn, 4);
        EXPECT_EQ (library.sourceLine (0), "built-in: " + juce::String (builtIn) + " maps");
        EXPECT_EQ (library.sourceLine (1), plain.address + " (unsigned): reading...");
        EXPECT_EQ (library.sourceLine (2), keyed.address + " (key given): reading...");

        library.sourceRead (readSource (plain, { "Alpha" }));
        auto refused = readSource (keyed, {});
        refused.problem = "Signature does not verify";
        library.sourceRead (refused);
        EXPECT_EQ (library.sourceLine (1), plain.address + " (unsigned): 1 map");
        EXPECT_EQ (library.sourceLine (2), keyed.address + " (key given): Signature does not verify");

        library.sourceRead (readSource (keyed, { "Beta", "Gamma" }));
        EXPECT_EQ (library.sourceLine (2), keyed.address + " (signed): 2 maps");
        EXPECT_EQ (library.visibleCount(), builtIn + 3);

        library.removeCatalogue (plain.address);
        ASSERT_EQ (library.catalogues().size(), 1u);
        EXPECT_EQ (library.catalogues()[0], keyed);
        EXPECT_EQ (library.visibleCount(), builtIn + 2);
    }

    TEST (MapLibrary, TheSelectionStaysOnItsMapWhileTheSearchKeepsIt)
    {
        const CatalogueAddress catalogue { "https://a.example/catalogue.xml", {} };
        MapLibrary library ({ catalogue });
        library.sourceRead (readSource (catalogue, { "Alpha drums", "Beta keys", "Gamma drums" }));
        const auto builtIn = (int) library.sources()[0].entries.size();

        library.select (builtIn + 2);
        ASSERT_NE (library.selectedEntry(), nullptr);
        EXPECT_EQ (library.selectedEntry()->title, "Gamma drums");

        library.setSearch ("gamma");
        EXPECT_EQ (library.selectedRow(), 0);
        EXPECT_EQ (library.cellText (0, MapLibrary::Column::source), catalogue.address);
        EXPECT_EQ (library.cellText (0, MapLibrary::Column::trust), "unsigned");

        // A built-in map says where it comes from once, in its Signed cell.
        library.setSearch ({});
        EXPECT_EQ (library.cellText (0, MapLibrary::Column::source), "");
        EXPECT_EQ (library.cellText (0, MapLibrary::Column::trust), "built-in");
        library.setSearch ("gamma");

        library.setSearch ("beta");
        EXPECT_EQ (library.selectedRow(), -1) << "filtered out: nothing selected among the rows shown";
        EXPECT_EQ (library.selectedEntry(), nullptr);

        library.setSearch ({});
        EXPECT_EQ (library.selectedEntry()->title, "Gamma drums") << "and back once the search keeps it again";

        // Read again, the map is the same map.
        library.sourceRead (readSource (catalogue, { "Gamma drums" }));
        EXPECT_EQ (library.selectedEntry()->title, "Gamma drums");
        EXPECT_EQ (library.cellText (library.selectedRow(), MapLibrary::Column::protocol), "User Define (MCP)");
    }
}
