#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "ServerSuite.h"

using namespace tarvik;
using Answer = TestHttpsServer::Answer;

namespace
{
    // These messages are spelt out here, so a change of wording in the code under test is noticed.
    const juce::String notParsed = "Error connecting to server";
    const juce::String noMatch = "No firmware matches in the server, please try again manually!";
    const juce::String unknownProduct = "Cannot fetch firmware details for Unknown product";

    // The version also names the file: release ("179", "1.05") points to zelvix_v1.05.bin. Nothing
    // is escaped, so the arguments must not contain quotes or markup. The name is the same for
    // each product, which leaves pid as the only way to tell them apart.
    juce::String release (const juce::String& pid, const juce::String& version)
    {
        return "<firmware pid=\"" + pid + "\" name=\"Zelvix\" version=\"" + version
             + "\" fw=\"zelvix_v" + version + ".bin\"/>";
    }

    // The line breaks between releases become whitespace text inside the root, which the reader
    // has to pass over.
    juce::String catalogue (std::initializer_list<juce::String> releases)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<firmwares>"
             + juce::StringArray (releases).joinIntoString ("\n") + "</firmwares>";
    }

    // The two releases of 179 are separated by one of another product, and 26 has the highest
    // version. The expected result for 179 is 1.05 and then 1.04, which fails if the filter stops
    // early or ignores pid.
    const juce::String zelvixCatalogue = catalogue ({ release ("179", "1.05"), release ("26", "9.00"),
                                                      release ("179", "1.04"), release ("94", "2.00") });

    // One row of the table below. The rows are brace-initialised by position, so the order of
    // these fields must not change without changing each row.
    struct FetchCase
    {
        const char* what;
        int product;
        TestHttpsServer::Routes routes;
        juce::String failure;                 // empty: the fetch succeeds
        juce::StringArray versions;           // what the catalogue then holds, in order
        // Each entry holds the method, path and status. The list is compared as a whole, so an
        // extra or a missing request fails the case.
        juce::StringArray requests;           // what the server saw, in order
    };

    // The size is given explicitly because the callers leave out the terminating zero of their
    // literals. The body then ends exactly at the last byte shown.
    juce::MemoryBlock bytes (const char* text, size_t size) { return { text, size }; }

    // Carries the body as bytes, since a juce::String is meant for valid text and these bodies are
    // not valid UTF-8.
    Answer rawBody (juce::MemoryBlock body)
    {
        Answer a;
        a.bytes = std::move (body);
        return a;
    }

    std::vector<FetchCase> fetchCases()
    {
        // A catalogue that ends in the middle of a multi-byte sequence: decoding it must not run
        // past the end of the buffer.
        const char cutOff[] = "<firmwares><firmware pid=\"179\" name=\"Zelvix \xe2\x82";
        // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
        const char stray[] = "<firmwares><firmware pid=\"179\" name=\"\xff\xfe\" version=\"1\" fw=\"a.bin\"/></firmwares>";
        // 0xC0 0xBC is a two-byte spelling of 0x3C, the character <, which UTF-8 allows only as a
        // single byte. A lenient decoder would put markup into the name.
        const char overlong[] = "<firmwares><firmware pid=\"179\" name=\"\xc0\xbc\" version=\"1\" fw=\"a.bin\"/></firmwares>";

        // Valid XML, but larger than any catalogue is allowed to be.
        const auto huge = "<firmwares>" + release ("179", "1.05")
                        + "<!--" + juce::String::repeatedString ("x", maxCatalogueBytes) + "--></firmwares>";

        // Nested far deeper than the XML reader's recursion can go on any stack.
        const auto deep = "<firmwares>" + release ("179", "1.05")
                        + juce::String::repeatedString ("<a>", 20000) + juce::String::repeatedString ("</a>", 20000)
                        + "</firmwares>";

        // The expected requests show how a fetch works: it probes the address up to three times
        // until an answer succeeds, then asks once more for the document it parses. A success at
        // once gives two requests, a 500 followed by a 200 gives three, and three failed probes
        // end the fetch with no read. A followed redirect records both hops, so its two rounds
        // give four lines. A bad document still gives two requests, because the probe looks at the
        // status and not at the content.
        return {
            { "two releases of the product keep their document order", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } },
              {}, { "1.05", "1.04" }, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "releases of other products only", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (catalogue ({ release ("26", "1"), release ("94", "2") })) } } },
              noMatch, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a pid that is not a number counts as 0", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (catalogue ({ release ("zelvix", "0.1"), release ("179", "1.05") })) } } },
              {}, { "1.05" }, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a pid that is not a number is kept for product 0", 0,
              { { "/firmware.xml", { TestHttpsServer::ok (catalogue ({ release ("zelvix", "0.1"), release ("179", "1.05") })) } } },
              {}, { "0.1" }, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "product 94 reads the special catalogue", 94,
              { { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } },
                { "/firmware-special.xml", { TestHttpsServer::ok (catalogue ({ release ("94", "3.10") })) } } },
              {}, { "3.10" }, { "GET /firmware-special.xml 200", "GET /firmware-special.xml 200" } },

            { "product 130 reads the special catalogue", 130,
              { { "/firmware-special.xml", { TestHttpsServer::ok (catalogue ({ release ("130", "4.00") })) } } },
              {}, { "4.00" }, { "GET /firmware-special.xml 200", "GET /firmware-special.xml 200" } },

            { "the unknown product asks nothing of the server", 2000,
              { { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } },
              unknownProduct, {}, {} },

            { "a negative product asks nothing of the server", -1,
              { { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } },
              unknownProduct, {}, {} },

            { "404 on every probe", 179,
              { { "/firmware.xml", { TestHttpsServer::status (404) } } },
              unavailable, {}, { "GET /firmware.xml 404", "GET /firmware.xml 404", "GET /firmware.xml 404" } },

            { "a 500 and then a 200", 179,
              { { "/firmware.xml", { TestHttpsServer::status (500), TestHttpsServer::ok (zelvixCatalogue) } } },
              {}, { "1.05", "1.04" }, { "GET /firmware.xml 500", "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a redirect is followed", 179,
              { { "/firmware.xml", { TestHttpsServer::redirectTo ("/moved/firmware.xml") } },
                { "/moved/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } },
              {}, { "1.05", "1.04" },
              { "GET /firmware.xml 302", "GET /moved/firmware.xml 200", "GET /firmware.xml 302", "GET /moved/firmware.xml 200" } },

            { "a byte-order mark before the document", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (juce::String::fromUTF8 ("\xef\xbb\xbf") + zelvixCatalogue) } } },
              {}, { "1.05", "1.04" }, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a body that is not XML", 179,
              { { "/firmware.xml", { TestHttpsServer::ok ("firmware 1.05 is available") } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "an empty body", 179,
              { { "/firmware.xml", { TestHttpsServer::ok ({}) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "UTF-8 cut off at the end of the body", 179,
              { { "/firmware.xml", { rawBody (bytes (cutOff, sizeof (cutOff) - 1)) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "bytes that are not UTF-8", 179,
              { { "/firmware.xml", { rawBody (bytes (stray, sizeof (stray) - 1)) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "an overlong UTF-8 form", 179,
              { { "/firmware.xml", { rawBody (bytes (overlong, sizeof (overlong) - 1)) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a character reference cut off at the end of the body", 179,
              { { "/firmware.xml", { TestHttpsServer::ok ("<firmwares><firmware pid=\"179\" name=\"&#x53") } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "an instruction, a comment and text inside the root are well-formed", 179,
              { { "/firmware.xml", { TestHttpsServer::ok ("<firmwares> <?x?>text<!-- a & b -->" + release ("179", "1.05") + "</firmwares>") } } },
              {}, { "1.05" }, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a redirect to plain HTTP is not followed", 179,
              { { "/firmware.xml", { TestHttpsServer::redirectTo ("http://127.0.0.1:9/firmware.xml") } } },
              unavailable, {}, { "GET /firmware.xml 302", "GET /firmware.xml 302", "GET /firmware.xml 302" } },

            { "nesting deeper than the stack allows", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (deep) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },

            { "a catalogue beyond the size limit", 179,
              { { "/firmware.xml", { TestHttpsServer::ok (huge) } } },
              notParsed, {}, { "GET /firmware.xml 200", "GET /firmware.xml 200" } },
        };
    }

    // Keeps the order of the children, so comparing the result also checks document order.
    juce::StringArray versionsIn (const juce::ValueTree& tree)
    {
        juce::StringArray versions;
        for (auto entry : tree)
            versions.add (entry[CatalogueIds::version].toString());
        return versions;
    }

    // One server for the whole suite; each case gives it its own routes.
    class FirmwareCatalogueFetch : public ServerSuite<FirmwareCatalogueFetch>
    {
    protected:
    };

    TEST_F (FirmwareCatalogueFetch, EveryServerAnswerGivesItsResult)
    {
        for (auto& c : fetchCases())
        {
            SCOPED_TRACE (c.what);
            // Giving new routes also starts a new list of requests, which is why the comparison
            // below sees this case alone.
            server->serve (c.routes);

            // The caller's tree carries a property that no catalogue has, so a failed fetch that
            // cleared or rebuilt it would be noticed.
            juce::ValueTree callers (CatalogueIds::firmwares);
            callers.setProperty ("marker", 1, nullptr);
            // Copying a ValueTree makes a second reference to the same data, not a snapshot. The
            // == below therefore tells whether callers still refers to that tree, while its
            // content needs the separate checks of marker and children.
            const auto before = callers;

            auto result = fetchFirmwareCatalogue (c.product, callers, server->baseAddress());

            // A successful Result has an empty message, so this one comparison serves both kinds
            // of case.
            EXPECT_EQ (result.getErrorMessage(), c.failure);
            EXPECT_EQ (server->requests(), c.requests);

            if (c.failure.isEmpty())
            {
                EXPECT_TRUE (result.wasOk());
                EXPECT_EQ (versionsIn (callers), c.versions);
            }
            else
            {
                // Left exactly as it was: the same tree, unchanged.
                EXPECT_TRUE (callers == before);
                EXPECT_EQ ((int) callers["marker"], 1);
                EXPECT_EQ (callers.getNumChildren(), 0);
            }
        }
    }

    TEST_F (FirmwareCatalogueFetch, ReleasesKeepTheirAttributesAndAddressTheirFiles)
    {
        server->serve ({ { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } });

        juce::ValueTree releases (CatalogueIds::firmwares);
        const auto fetched = fetchFirmwareCatalogue (179, releases, server->baseAddress());
        // Fatal, because the lines below need the releases. The list of requests in the message
        // shows how far the fetch got.
        ASSERT_TRUE (fetched.wasOk()) << fetched.getErrorMessage() << "\n" << server->requests().joinIntoString ("\n");
        ASSERT_EQ (releases.getNumChildren(), 2);

        auto first = releases.getChild (0);
        EXPECT_EQ (first[CatalogueIds::name].toString(), "Zelvix");
        EXPECT_EQ (first[CatalogueIds::version].toString(), "1.05");
        // The fw attribute is relative and is appended to the base address, which ends in a slash.
        // Passing false leaves URL parameters out of the text.
        EXPECT_EQ (firmwareFileAddress (first, server->baseAddress()).toString (false),
                   server->baseAddress() + "zelvix_v1.05.bin");
    }

    TEST_F (FirmwareCatalogueFetch, ACatalogueMayHoldAsManyElementsAsTheLimit)
    {
        // The root and one element a release.
        auto releasesFilling = [] (int count)
        {
            // Every hundredth release, starting with the first, belongs to product 179. A count of
            // 250 gives it the indices 0, 100 and 200, so three releases.
            juce::StringArray releases;
            for (int i = 0; i < count; ++i)
                releases.add (release (i % 100 == 0 ? "179" : "26", juce::String (i)));
            // Joined without separators, so the document holds no text between its elements.
            return "<?xml version=\"1.0\"?><firmwares>" + releases.joinIntoString ({}) + "</firmwares>";
        };

        // The root counts as an element too: with one release fewer than the limit, the document
        // holds exactly the permitted number.
        const auto full = releasesFilling (maxCatalogueElements - 1);
        // The first two answers go to the probe and the read of the first fetch. The third is
        // repeated for both requests of the second fetch, whose probe still succeeds because the
        // limit is applied only when the document is read.
        server->serve ({ { "/firmware.xml", { TestHttpsServer::ok (full), TestHttpsServer::ok (full),
                                              TestHttpsServer::ok (releasesFilling (maxCatalogueElements)) } } });

        juce::ValueTree releases (CatalogueIds::firmwares);
        auto result = fetchFirmwareCatalogue (179, releases, server->baseAddress());
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        // The division rounds up, since a last group of fewer than a hundred still begins with a
        // release of 179.
        EXPECT_EQ (releases.getNumChildren(), (maxCatalogueElements - 1 + 99) / 100);

        // The next fetch probes once more and then reads a catalogue with one element too many.
        EXPECT_EQ (fetchFirmwareCatalogue (179, releases, server->baseAddress()).getErrorMessage(), notParsed);
    }

    TEST_F (FirmwareCatalogueFetch, AServerTheClientDoesNotTrustIsUnavailable)
    {
        // The route would give a good catalogue, so the certificate is the only thing that can
        // make this fetch fail.
        TestHttpsServer stranger ({ { "/firmware.xml", { TestHttpsServer::ok (zelvixCatalogue) } } },
                                  TestHttpsServer::Certificate::untrusted);
        ASSERT_TRUE (stranger.isRunning());

        juce::ValueTree callers (CatalogueIds::firmwares);
        auto result = fetchFirmwareCatalogue (179, callers, stranger.baseAddress());

        // A failed handshake is reported like a server that is down, not as a document that could
        // not be parsed.
        EXPECT_EQ (result.getErrorMessage(), unavailable);
        EXPECT_EQ (callers.getNumChildren(), 0);
        EXPECT_TRUE (stranger.requests().isEmpty()) << "no request may get past the handshake";
    }
}
