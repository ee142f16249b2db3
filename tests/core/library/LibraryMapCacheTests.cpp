// The library's maps as the window gets them: the selected map fetched once, checked and read,
// then given from the cache; a fetch that ends after the user chose another map says so; and
// opening the map read leaves it as it was fetched, for the preview and the next Open.
#include <gtest/gtest.h>
#include "library/LibraryMapCache.h"
#include "model/Controls.h"
#include "model/OrvPlus.h"
#include "shell/MessageLoopWait.h"

using namespace tarvik;

namespace
{
    constexpr int fetchLimitMs = 20000;

    struct Calls
    {
        std::vector<const LibraryMap*> given;
        std::vector<LibraryMapCache::FetchEnd> ends;

        std::function<void (const LibraryMap&)> then()   { return [this] (const LibraryMap& m) { given.push_back (&m); }; }
        std::function<void (const LibraryMapCache::FetchEnd&)> fetched()
        {
            return [this] (const LibraryMapCache::FetchEnd& e) { ends.push_back (e); };
        }
    };

    class LibraryMapCacheTest : public ::testing::Test
    {
    protected:
        bool waitFor (const std::function<bool()>& done)   { return messageloop::runUntil (done, fetchLimitMs, 10); }

        MapLibrary library;
        LibraryWork work;
        LibraryMapCache cache { library, work };
    };

    TEST_F (LibraryMapCacheTest, TheSelectedMapIsFetchedOnceAndReadAsItsEntrySays)
    {
        ASSERT_GE (library.visibleCount(), 2);
        library.select (0);
        const auto entry = *library.selectedEntry();
        EXPECT_EQ (cache.selectedMap(), nullptr);

        Calls first;
        cache.withSelectedMap (first.then(), first.fetched());
        EXPECT_TRUE (first.given.empty()) << "fetched on the work's thread, given on the message thread";
        ASSERT_TRUE (waitFor ([&] { return ! first.given.empty(); }));
        ASSERT_EQ (first.ends.size(), 1u);
        EXPECT_TRUE (first.ends[0].result.wasOk()) << first.ends[0].result.getErrorMessage();
        EXPECT_TRUE (first.ends[0].stillSelected);
        EXPECT_EQ (first.ends[0].entry, entry);

        const auto* map = first.given[0];
        EXPECT_EQ (map, cache.selectedMap());
        EXPECT_EQ (map->entry, entry);
        EXPECT_EQ ((juce::int64) map->bytes.getSize(), entry.size);
        ASSERT_TRUE (map->map.isValid());
        EXPECT_EQ (protocolOfMap (map->map), entry.protocol);

        // Asked again: from the cache, at once, with nothing fetched.
        Calls again;
        cache.withSelectedMap (again.then(), again.fetched());
        ASSERT_EQ (again.given.size(), 1u);
        EXPECT_EQ (again.given[0], map);
        EXPECT_TRUE (again.ends.empty());
        EXPECT_FALSE (work.isBusy());
    }

    TEST_F (LibraryMapCacheTest, AFetchThatEndsAfterAnotherMapWasChosenSaysSo)
    {
        library.select (0);
        const auto wanted = *library.selectedEntry();
        Calls calls;
        cache.withSelectedMap (calls.then(), calls.fetched());
        library.select (1);

        ASSERT_TRUE (waitFor ([&] { return ! calls.ends.empty(); }));
        EXPECT_FALSE (calls.ends[0].stillSelected);
        EXPECT_EQ (calls.ends[0].entry, wanted);
        ASSERT_EQ (calls.given.size(), 1u);
        EXPECT_EQ (calls.given[0]->entry, wanted) << "the map asked for, not the one selected now";
        EXPECT_EQ (cache.selectedMap(), nullptr) << "the map selected now has not been fetched";

        library.select (0);
        EXPECT_EQ (cache.selectedMap(), calls.given[0]);
    }

    TEST_F (LibraryMapCacheTest, NothingSelectedFetchesNothing)
    {
        library.setSearch ("no map is called this");
        ASSERT_EQ (library.selectedEntry(), nullptr);
        Calls calls;
        cache.withSelectedMap (calls.then(), calls.fetched());
        EXPECT_FALSE (work.isBusy());
        messageloop::runFor (50);
        EXPECT_TRUE (calls.given.empty());
        EXPECT_TRUE (calls.ends.empty());
    }

    // The editor's model takes the map into its tree and edits it there; the map kept for the
    // preview, the sheet and the next Open must not follow those edits.
    TEST_F (LibraryMapCacheTest, AMapOpenedIntoAModelStaysAsItWasFetched)
    {
        library.select (0);
        Calls calls;
        cache.withSelectedMap (calls.then(), calls.fetched());
        ASSERT_TRUE (waitFor ([&] { return ! calls.given.empty(); }));
        const auto& map = *calls.given[0];
        const auto fetched = map.map.createXml()->toString();

        for (int opening = 0; opening < 2; ++opening)
        {
            OrvPlus model;
            ASSERT_TRUE (model.loadMappingTree (map.map).wasOk());
            EXPECT_EQ (model.getProtocol(), map.entry.protocol);
            model.setControlValue (1, 99);
            model.getCurrentMap().setProperty ("name", "Edited", nullptr);
        }

        EXPECT_EQ (map.map.createXml()->toString(), fetched);
        EXPECT_FALSE (map.map.getParent().isValid());
    }
}
