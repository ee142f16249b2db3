// Publishing maps into a library folder: the folder a static https server can serve as it is.
#include <gtest/gtest.h>
#include "library/LibraryPublish.h"
#include "library/LibraryCatalogue.h"
#include "library/LibraryMaps.h"
#include "support/LibraryFixtures.h"

using namespace tarvik;

namespace
{
    std::vector<LibraryEntry> catalogueIn (const juce::File& folder)
    {
        juce::MemoryBlock document;
        std::vector<LibraryEntry> entries;
        folder.getChildFile ("catalogue.xml").loadFileAsData (document);
        EXPECT_TRUE (readLibraryCatalogue (document.getData(), document.getSize(), entries).wasOk());
        return entries;
    }

    struct Publishing : ::testing::Test
    {
        TempFolder maps, library;
        juce::File hui = libraryfixtures::writeMap (maps, "Studio HUI.mapora", Protocol::usrdefHui);
        juce::File mcp = libraryfixtures::writeMap (maps, "drums.mapora", Protocol::usrdefMcp);

        juce::Result publish (juce::Array<juce::File> files, const juce::String& title = {})
        {
            PublishRequest request;
            request.maps = files;
            request.folder = library.get();
            request.title = title;
            request.uses = "studio daw";
            request.author = "Tester";
            std::vector<LibraryEntry> published;
            return publishMaps (request, published);
        }
    };

    TEST_F (Publishing, CopiesTheMapsAndListsThemWithSizesAndDigests)
    {
        ASSERT_TRUE (publish ({ hui, mcp }).wasOk());
        EXPECT_EQ (library.contents(), juce::StringArray ({ "catalogue.xml", "drums.mapora", "studio-hui.mapora" }));

        const auto entries = catalogueIn (library.get());
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_EQ (entries[0].id, "studio-hui");
        EXPECT_EQ (entries[0].title, "Studio HUI");
        EXPECT_EQ (entries[0].protocol, Protocol::usrdefHui);
        EXPECT_EQ (entries[0].uses, "studio daw");
        EXPECT_EQ (entries[0].author, "Tester");
        EXPECT_EQ (entries[0].version, "1");
        EXPECT_EQ (entries[1].protocol, Protocol::usrdefMcp);

        // What the catalogue says of each copy is true of it, byte for byte.
        for (const auto& entry : entries)
        {
            juce::MemoryBlock copy;
            ASSERT_TRUE (library.file (entry.file).loadFileAsData (copy));
            EXPECT_TRUE (checkLibraryMap (entry, copy).wasOk()) << entry.id;
        }

        juce::MemoryBlock original, copy;
        hui.loadFileAsData (original);
        library.file ("studio-hui.mapora").loadFileAsData (copy);
        EXPECT_EQ (original, copy);
    }

    TEST_F (Publishing, AgainIntoTheSameFolderAddsAndUpdates)
    {
        ASSERT_TRUE (publish ({ hui }).wasOk());
        ASSERT_TRUE (publish ({ mcp }, "Drums").wasOk());
        // The same map again changes nothing; a changed one counts its version on.
        ASSERT_TRUE (publish ({ hui }).wasOk());
        EXPECT_EQ (catalogueIn (library.get())[0].version, "1");

        libraryfixtures::writeMap (maps, "Studio HUI.mapora", Protocol::usrdefHui, 9);
        ASSERT_TRUE (publish ({ hui }).wasOk());

        const auto entries = catalogueIn (library.get());
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_EQ (entries[0].id, "studio-hui");
        EXPECT_EQ (entries[0].version, "2");
        EXPECT_EQ (entries[1].title, "Drums");
        juce::MemoryBlock copy;
        library.file ("studio-hui.mapora").loadFileAsData (copy);
        EXPECT_TRUE (checkLibraryMap (entries[0], copy).wasOk());
    }

    // Nothing is written when any map cannot be published: not the good ones before it either.
    TEST_F (Publishing, RefusesBeforeWritingAnything)
    {
        const auto factory = libraryfixtures::writeMap (maps, "mackie.mapora", Protocol::mackie);
        const auto notAMap = maps.write ("notes.mapora", "<notes/>");
        struct Case { juce::File file; juce::String reason; };

        for (const auto& c : std::vector<Case> { { factory, librarytext::notAUserMap (factory) },
                                                 { notAMap, librarytext::notAUserMap (notAMap) },
                                                 { maps.file ("missing.mapora"), "Could not read " + maps.file ("missing.mapora").getFullPathName() },
                                                 { maps.get(), "Could not read " + maps.get().getFullPathName() } })
        {
            EXPECT_EQ (publish ({ hui, c.file }).getErrorMessage(), c.reason);
            EXPECT_TRUE (library.contents().isEmpty()) << c.reason;
        }

        EXPECT_EQ (publish ({ hui, hui }).getErrorMessage(), "Two of the maps would be published as studio-hui.mapora");

        // A folder whose catalogue is not one is left alone.
        library.write ("catalogue.xml", "<firmwares/>");
        EXPECT_EQ (publish ({ hui }).getErrorMessage(),
                   library.file ("catalogue.xml").getFullPathName() + ": " + librarytext::notACatalogue);
        EXPECT_EQ (library.contents(), juce::StringArray ({ "catalogue.xml" }));
    }
}
