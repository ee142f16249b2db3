// The map library's catalogue: what it reads, what it refuses and why, and what it writes.
#include <gtest/gtest.h>
#include "library/LibraryCatalogue.h"
#include "library/LibraryMaps.h"
#include "library/LibrarySearch.h"
#include "support/LibraryFixtures.h"

using namespace tarvik;

namespace
{
    const auto digest = juce::String::repeatedString ("a", 64);   // not any file's; the reader only checks its form

    juce::String catalogueOf (const juce::String& entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mapLibrary version=\"1\">" + entries + "</mapLibrary>";
    }

    juce::String entryXml (const juce::String& id, const juce::String& file = "m.mapora",
                           const juce::String& protocol = "usrdef-mcp", const juce::String& size = "100",
                           const juce::String& sha = digest)
    {
        return "<map id=\"" + id + "\" title=\"T " + id + "\" protocol=\"" + protocol + "\" file=\"" + file
             + "\" size=\"" + size + "\" sha256=\"" + sha + "\"/>";
    }

    juce::Result read (const juce::String& document, std::vector<LibraryEntry>& entries)
    {
        const auto utf8 = document.toStdString();
        return readLibraryCatalogue (utf8.data(), utf8.size(), entries);
    }

    TEST (LibraryCatalogue, WhatIsWrittenReadsBackExactly)
    {
        LibraryEntry hui;
        hui.id = "hui-transport";
        hui.title = "Transport <&> \"quoted\" é";
        hui.protocol = Protocol::usrdefHui;
        hui.description = "Two sentences. Or so.";
        hui.uses = "daw hui";
        hui.author = "Someone";
        hui.version = "3";
        hui.file = "hui/transport.mapora";
        hui.size = 10461;
        hui.sha256 = juce::String::repeatedString ("0", 64);
        auto mcp = hui;
        mcp.id = "mcp";
        mcp.protocol = Protocol::usrdefMcp;
        mcp.file = "mcp.mapora";

        std::vector<LibraryEntry> entries;
        ASSERT_TRUE (read (writeLibraryCatalogue ({ hui, mcp }), entries).wasOk());
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_TRUE (entries[0] == hui);
        EXPECT_TRUE (entries[1] == mcp);
    }

    // A catalogue that lies about one map is not believed about the others: it is refused whole,
    // naming the entry and the reason, and the caller's entries stay as they were.
    TEST (LibraryCatalogue, RefusesTheWholeCatalogueForOneBadEntry)
    {
        struct Case { const char* what; juce::String document; juce::String reason; };
        const auto good = entryXml ("good");
        const std::vector<Case> cases {
            { "a factory protocol", catalogueOf (good + entryXml ("m", "m.mapora", "mackie")),
              "Refused catalogue entry \"m\": not a map of a user-defined protocol" },
            { "no protocol", catalogueOf (good + entryXml ("m", "m.mapora", "")),
              "Refused catalogue entry \"m\": not a map of a user-defined protocol" },
            { "a parent folder", catalogueOf (good + entryXml ("m", "../m.mapora")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "a parent inside", catalogueOf (good + entryXml ("m", "maps/../../m.mapora")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "an absolute path", catalogueOf (good + entryXml ("m", "/etc/passwd")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "an address", catalogueOf (good + entryXml ("m", "https://elsewhere/m.mapora")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "a backslash", catalogueOf (good + entryXml ("m", "..\\m.mapora")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "an escape", catalogueOf (good + entryXml ("m", "%2e%2e/m.mapora")),
              "Refused catalogue entry \"m\": the file is not a plain name beside the catalogue" },
            { "an id as a path", catalogueOf (good + entryXml ("../m")),
              "Refused catalogue entry \"../m\": the id is not a plain name" },
            { "a size of nothing", catalogueOf (good + entryXml ("m", "m.mapora", "usrdef-mcp", "0")),
              "Refused catalogue entry \"m\": the size is not 1 to 1048576 bytes" },
            { "a size too large", catalogueOf (good + entryXml ("m", "m.mapora", "usrdef-mcp", "1048577")),
              "Refused catalogue entry \"m\": the size is not 1 to 1048576 bytes" },
            { "a negative size", catalogueOf (good + entryXml ("m", "m.mapora", "usrdef-mcp", "-5")),
              "Refused catalogue entry \"m\": the size is not 1 to 1048576 bytes" },
            { "a short digest", catalogueOf (good + entryXml ("m", "m.mapora", "usrdef-mcp", "100", "abc")),
              "Refused catalogue entry \"m\": the SHA-256 is not 64 hexadecimal digits" },
            { "an id twice", catalogueOf (good + entryXml ("good", "n.mapora")),
              "Refused catalogue entry \"good\": the id is listed twice" },
            { "another document", "<firmwares/>", librarytext::notACatalogue },
            { "another version", "<mapLibrary version=\"2\"/>", librarytext::notACatalogue },
            { "not XML", "mapLibrary", librarytext::notACatalogue },
            { "an entity", "<!DOCTYPE m [<!ENTITY e \"x\">]><mapLibrary/>", librarytext::notACatalogue },
            { "too large", catalogueOf (juce::String::repeatedString (" ", 1024 * 1024)), librarytext::catalogueTooLarge },
        };

        for (const auto& c : cases)
        {
            std::vector<LibraryEntry> entries (1);
            entries[0].id = "kept";
            const auto result = read (c.document, entries);
            EXPECT_EQ (result.getErrorMessage(), c.reason) << c.what;
            ASSERT_EQ (entries.size(), 1u) << c.what;
            EXPECT_EQ (entries[0].id, "kept") << c.what;
        }
    }

    // Two dots inside a name are part of it, as in a version: only a whole part ".." leaves the
    // folder, and publishing names a map's file after its id, which may hold them too.
    TEST (LibraryCatalogue, TwoDotsInsideANameAreOnlyPartOfIt)
    {
        std::vector<LibraryEntry> entries;
        ASSERT_TRUE (read (catalogueOf (entryXml ("v1..2", "v1..2.mapora") + entryXml ("b", "hui/a..b.mapora")), entries).wasOk());
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_EQ (entries[0].file, "v1..2.mapora");
        EXPECT_EQ (entries[1].file, "hui/a..b.mapora");

        for (const auto* file : { "..", "hui/..", "hui/../m.mapora", "./m.mapora", "hui//m.mapora" })
            EXPECT_FALSE (isPlainLibraryFileName (file)) << file;
    }

    TEST (LibraryCatalogue, TextsLoseTheirLineBreaksAndAnUpperCaseDigestIsTheSame)
    {
        std::vector<LibraryEntry> entries;
        const auto document = catalogueOf ("<map id=\"a\" title=\"one&#10;two&#9;three\" protocol=\"usrdef-hui\" "
                                           "file=\"a.mapora\" size=\"7\" sha256=\"" + juce::String::repeatedString ("F", 64) + "\"/>");
        ASSERT_TRUE (read (document, entries).wasOk());
        EXPECT_EQ (entries[0].title, "one two three");
        EXPECT_EQ (entries[0].sha256, juce::String::repeatedString ("f", 64));
    }

    // The bytes of a map are held against their entry before anything reads them.
    TEST (LibraryMapCheck, SizeDigestAndProtocol)
    {
        TempFolder folder;
        const auto map = libraryfixtures::writeMap (folder, "m.mapora", Protocol::usrdefHui);
        const auto entry = libraryfixtures::entryFor ("m", map, Protocol::usrdefHui);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (map.loadFileAsData (bytes));
        EXPECT_TRUE (checkLibraryMap (entry, bytes).wasOk());

        auto changed = bytes;
        changed[100] = (char) (changed[100] ^ 1);
        EXPECT_EQ (checkLibraryMap (entry, changed).getErrorMessage(), librarytext::digestMismatch);

        auto longer = bytes;
        longer.append (" ", 1);
        EXPECT_EQ (checkLibraryMap (entry, longer).getErrorMessage(), librarytext::sizeMismatch);

        auto asMcp = entry;
        asMcp.protocol = Protocol::usrdefMcp;
        EXPECT_EQ (checkLibraryMap (asMcp, bytes).getErrorMessage(), librarytext::notItsProtocol);

        // Right size and digest, but not a map at all.
        const juce::MemoryBlock text ("<notamap/>", 10);
        auto forText = entry;
        forText.size = 10;
        forText.sha256 = sha256Of (text);
        EXPECT_EQ (checkLibraryMap (forText, text).getErrorMessage(), librarytext::notItsProtocol);
    }

    TEST (LibrarySearch, EveryWordInAnyFieldInAnyCase)
    {
        LibrarySource source;
        source.catalogue.address = "https://maps.example/catalogue.xml";
        for (const auto* title : { "Drums on ten", "Learn every control", "HUI transport" })
        {
            LibraryEntry entry;
            entry.title = title;
            entry.id = juce::String (title).toLowerCase().replaceCharacter (' ', '-');
            entry.protocol = entry.id.startsWith ("hui") ? Protocol::usrdefHui : Protocol::usrdefMcp;
            entry.uses = entry.id.startsWith ("drums") ? "drum rack pads" : "any daw";
            source.entries.push_back (entry);
        }

        const auto rows = libraryRows ({ source });
        struct Case { const char* search; std::vector<int> kept; };
        for (const auto& c : std::vector<Case> { { "", { 0, 1, 2 } }, { "  ", { 0, 1, 2 } }, { "DRUM", { 0 } },
                                                 { "daw", { 1, 2 } }, { "any hui", { 2 } }, { "usrdef-hui", { 2 } },
                                                 { "unsigned", { 0, 1, 2 } }, { "maps.example", { 0, 1, 2 } },
                                                 { "learn drum", {} } })
            EXPECT_EQ (filterLibraryRows (rows, c.search), c.kept) << c.search;
    }
}
