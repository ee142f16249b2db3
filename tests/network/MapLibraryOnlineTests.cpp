// The map library against a real HTTPS server on 127.0.0.1 serving a folder that `mapora library
// publish` made: listing, searching and getting through the core and through `mapora`, signed
// catalogues (keys made by the minisign tool) and every refusal, each with its reason, nothing
// written and nothing loaded.
#include <gtest/gtest.h>
#include "TestHttpsServer.h"
#include "library/LibraryMaps.h"
#include "support/LibraryFixtures.h"
#include "support/MaporaProcess.h"
#include <atomic>
#include <thread>

using namespace tarvik;

namespace
{
    using Answer = TestHttpsServer::Answer;

    // Only the path is handed over: toJson writes it as body_file, so the server process must be
    // able to read the file itself.
    Answer fileAnswer (const juce::File& file)   { Answer a; a.file = file; return a; }

    // A route's answer replaced by another. The old answers go first: assigning one answer over
    // another would copy an empty MemoryBlock over an empty one, which JUCE does with a null memcpy.
    void serveInstead (TestHttpsServer::Routes& routes, const juce::String& path, const Answer& answer)
    {
        // Because the old route is erased first, this also works for a path that had no route yet.
        routes.erase (path);
        routes.emplace (path, std::vector<Answer> { answer });
    }

    // Runs minisign (a test tool: the peer whose files the library must agree with).
    ::Run minisign (const juce::StringArray& arguments, const juce::File& folder)
    {
        return runProgram ("minisign", arguments, folder);
    }

    // gtest makes a new fixture for each test, so each one starts from its own keys and a newly
    // published folder and may alter them freely.
    class MapLibraryOnline : public ::testing::Test
    {
    protected:
        // A skip or a failed ASSERT in here keeps the test body from running, so the bodies may
        // rely on both key pairs and both published maps.
        void SetUp() override
        {
            if (! TestHttpsServer::isAvailable())
                GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";

            // -W makes a key without a password; otherwise minisign would ask for one and the test
            // would wait for input.
            ASSERT_EQ (minisign ({ "-G", "-W", "-p", "key.pub", "-s", "key.sec" }, keys.get()).status, 0)
                << "the minisign tool is needed (scripts/setup.sh installs it)";
            // The second pair never signs the published folder. It exists for the wrong-key case,
            // which needs a good signature from a key the reader was not given.
            ASSERT_EQ (minisign ({ "-G", "-W", "-p", "other.pub", "-s", "other.sec" }, keys.get()).status, 0);

            // The order of publishing matters: studio-hui goes in first and is expected first in
            // the listing, and RefusesWhatCannotBeTrusted fetches entries.at (0) as that map.
            const auto hui = libraryfixtures::writeMap (maps, "studio-hui.mapora", Protocol::usrdefHui);
            const auto mcp = libraryfixtures::writeMap (maps, "drum-pads.mapora", Protocol::usrdefMcp);
            ASSERT_EQ (publish ({ hui.getFullPathName(), "--title", "Studio HUI", "--uses", "hui console" }).status, 0);
            const auto run = publish ({ mcp.getFullPathName(), "--title", "Drum pads", "--uses", "drums pads" });
            ASSERT_EQ (run.status, 0) << run.err;
        }

        ::Run publish (juce::StringArray arguments, bool sign = true)
        {
            // Both words go in at index 0, so they are inserted in reverse: "publish" first, then
            // "library" in front of it. { map, "--title", "Studio HUI" } becomes library publish
            // map --title "Studio HUI", followed by the folder, the author and the key.
            arguments.insert (0, "publish");
            arguments.insert (0, "library");
            arguments.addArray (juce::StringArray { "--folder", site.get().getFullPathName(), "--author", "Tester" });
            if (sign)
                arguments.addArray (juce::StringArray { "--sign", keys.file ("key.sec").getFullPathName() });
            return mapora (arguments, work.get());
        }

        // Every file of the published folder at /maps/, as a static server would serve it.
        TestHttpsServer::Routes routesOfSite() const
        {
            // The folder is listed at the time of the call, so a test that changes the site must
            // do so before it asks for the routes. The signature is served too, as
            // /maps/catalogue.xml.minisig.
            TestHttpsServer::Routes routes;
            for (const auto& name : site.contents())
                routes["/maps/" + name] = { fileAnswer (site.file (name)) };
            return routes;
        }

        // baseAddress() already ends in a slash, so the path is added without one; two slashes
        // would not match the routes under /maps/.
        juce::String catalogueAddress (const TestHttpsServer& server) const   { return server.baseAddress() + "maps/catalogue.xml"; }

        // The core takes the text of the key file, while `mapora --key` takes its path; that is
        // why the tests pass the same key in two forms.
        juce::String publicKey (const juce::String& name = "key.pub") const   { return keys.file (name).loadFileAsString(); }

        // keys holds the key pairs, maps the maps before publishing, site the published folder
        // that is served, and work is where `mapora` runs and relative output names land. A server
        // declared in a test body is destroyed before these folders are.
        TempFolder keys, maps, site, work;
    };

    TEST_F (MapLibraryOnline, ListsSearchesAndGetsWhatWasPublished)
    {
        TestHttpsServer server (routesOfSite());
        ASSERT_TRUE (server.isRunning());
        const auto address = catalogueAddress (server);

        // The folder is signed, yet both lines must say "unsigned": without --key there is nothing
        // to check the signature against, so it earns no trust.
        auto run = mapora ({ "library", "list", "--catalogue", address }, work.get());
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), juce::StringArray ("studio-hui\tStudio HUI\tusrdef-hui\t1\t" + address + "\tunsigned",
                                                         "drum-pads\tDrum pads\tusrdef-mcp\t1\t" + address + "\tunsigned"));

        // With the key the same catalogue reads as "signed". "PADS" must find "Drum pads", so the
        // search ignores case, and studio-hui must be left out.
        run = mapora ({ "library", "list", "--catalogue", address, "--key", keys.file ("key.pub").getFullPathName(),
                        "--search", "PADS" }, work.get());
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (linesOf (run.out), juce::StringArray ("drum-pads\tDrum pads\tusrdef-mcp\t1\t" + address + "\tsigned"));

        // Byte for byte what was published, to a file and to standard output.
        run = mapora ({ "library", "get", "studio-hui", "--output", "got.mapora", "--catalogue", address,
                        "--key", keys.file ("key.pub").getFullPathName() }, work.get());
        EXPECT_EQ (run.status, 0) << run.err;
        juce::MemoryBlock got, published;
        ASSERT_TRUE (work.file ("got.mapora").loadFileAsData (got));
        ASSERT_TRUE (site.file ("studio-hui.mapora").loadFileAsData (published));
        EXPECT_EQ (got, published);

        // With "-" the map itself is the whole of standard output; one extra line of report there
        // would break this comparison.
        run = mapora ({ "library", "get", "drum-pads", "--output", "-", "--catalogue", address }, work.get());
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (run.out, site.file ("drum-pads.mapora").loadFileAsString());
    }

    // Both ways: what the program signs, the minisign tool verifies.
    TEST_F (MapLibraryOnline, TheMinisignToolVerifiesThePublishedCatalogue)
    {
        // -V prints the trusted comment once the signature holds, so finding the file name in the
        // output shows that the program's trusted comment was accepted as well.
        const auto run = minisign ({ "-V", "-p", keys.file ("key.pub").getFullPathName(), "-m",
                                     site.file ("catalogue.xml").getFullPathName() }, work.get());
        EXPECT_EQ (run.status, 0) << run.out << run.err;
        EXPECT_TRUE (run.out.contains ("file:catalogue.xml")) << run.out;
    }

    TEST_F (MapLibraryOnline, ACatalogueSignedByTheMinisignToolIsSigned)
    {
        // The tool signs the catalogue again with its own trusted comment.
        const auto signature = site.file ("catalogue.xml.minisig");
        // The program's own signature goes first, so the one served below can only be the tool's.
        // Without -x, minisign writes it beside the catalogue under the same name.
        ASSERT_TRUE (signature.deleteFile());
        const auto run = minisign ({ "-S", "-s", keys.file ("key.sec").getFullPathName(), "-m",
                                     site.file ("catalogue.xml").getFullPathName(), "-t", "from the tool" }, work.get());
        ASSERT_EQ (run.status, 0) << run.err;

        TestHttpsServer server (routesOfSite());
        DownloadProgress progress;
        const auto source = readCatalogueSource ({ catalogueAddress (server), publicKey() }, progress);
        EXPECT_EQ (source.problem, "");
        EXPECT_EQ (source.trustText(), "signed");
        EXPECT_EQ (source.entries.size(), 2u);
    }

    // Each refusal: its reason, from the core and from `mapora` (exit status 1, nothing written).
    TEST_F (MapLibraryOnline, RefusesWhatCannotBeTrusted)
    {
        struct Case
        {
            const char* what;
            std::function<void (TestHttpsServer::Routes&)> change;
            bool withKey;
            juce::String reason;
            bool atGet = false;   // the catalogue reads; getting the map fails
        };

        const auto tampered = [this] (const juce::String& name)
        {
            juce::MemoryBlock bytes;
            site.file (name).loadFileAsData (bytes);
            bytes[bytes.getSize() / 2] = (char) (bytes[bytes.getSize() / 2] ^ 0x20);
            return work.write ("tampered-" + name, bytes.getData(), bytes.getSize());
        };
        const auto servedDocument = [this] (const juce::String& document)
        {
            return work.write ("served-catalogue.xml", document);
        };
        const auto withEntry = [this, servedDocument] (const juce::String& attributes)
        {
            auto document = site.file ("catalogue.xml").loadFileAsString();
            return servedDocument (document.replace ("</mapLibrary>", "<map " + attributes + "/></mapLibrary>"));
        };
        const auto otherSignature = [this]
        {
            minisign ({ "-S", "-s", keys.file ("other.sec").getFullPathName(), "-m", site.file ("catalogue.xml").getFullPathName(),
                        "-x", work.file ("other.minisig").getFullPathName() }, work.get());
            return work.file ("other.minisig");
        };
        const auto digest = juce::String::repeatedString ("a", 64);

        const std::vector<Case> cases {
            { "a tampered map", [&] (auto& r) { serveInstead (r, "/maps/studio-hui.mapora", fileAnswer (tampered ("studio-hui.mapora"))); },
              true, librarytext::digestMismatch, true },
            { "a tampered catalogue under a key", [&] (auto& r) { serveInstead (r, "/maps/catalogue.xml", fileAnswer (tampered ("catalogue.xml"))); },
              true, "Signature does not verify" },
            { "the wrong key", [&] (auto& r) { serveInstead (r, "/maps/catalogue.xml.minisig", fileAnswer (otherSignature())); },
              true, "Signature made with another key" },
            { "no signature under a key", [] (auto& r) { serveInstead (r, "/maps/catalogue.xml.minisig", TestHttpsServer::status (404)); },
              true, librarytext::unsignedRefused },
            { "a redirect to http", [] (auto& r) { serveInstead (r, "/maps/catalogue.xml", TestHttpsServer::redirectTo ("http://127.0.0.1:9/catalogue.xml")); },
              false, librarytext::redirectRefused },
            { "an oversize answer", [] (auto& r) { Answer a = TestHttpsServer::ok (juce::String::repeatedString ("<!-- filler -->", 4096)); a.repeat = 32; serveInstead (r, "/maps/catalogue.xml", a); },
              false, librarytext::answerTooLarge },
            { "a ../ entry", [&] (auto& r) { serveInstead (r, "/maps/catalogue.xml", fileAnswer (withEntry ("id=\"up\" title=\"Up\" protocol=\"usrdef-mcp\" file=\"../../etc/passwd\" size=\"9\" sha256=\"" + digest + "\""))); },
              false, "Refused catalogue entry \"up\": the file is not a plain name beside the catalogue" },
            { "a factory-protocol map", [&] (auto& r) { serveInstead (r, "/maps/catalogue.xml", fileAnswer (withEntry ("id=\"mackie\" title=\"Mackie\" protocol=\"mackie\" file=\"mackie.mapora\" size=\"9\" sha256=\"" + digest + "\""))); },
              false, "Refused catalogue entry \"mackie\": not a map of a user-defined protocol" },
            { "a missing map", [] (auto& r) { serveInstead (r, "/maps/studio-hui.mapora", TestHttpsServer::status (404)); },
              false, librarytext::serverAnswered (404), true },
            // Cut off one byte past the size listed: the file is not the one listed.
            { "a map longer than listed", [] (auto& r) { serveInstead (r, "/maps/studio-hui.mapora", TestHttpsServer::ok (juce::String::repeatedString ("<!-- filler -->", 8192))); },
              false, librarytext::sizeMismatch, true },
        };

        TestHttpsServer server;
        ASSERT_TRUE (server.isRunning());
        const auto address = catalogueAddress (server);

        for (const auto& c : cases)
        {
            auto routes = routesOfSite();
            c.change (routes);
            server.serve (routes);

            DownloadProgress progress;
            const auto source = readCatalogueSource ({ address, c.withKey ? publicKey() : juce::String() }, progress);
            LibraryMap map;
            const auto fetched = c.atGet ? fetchLibraryMap (source, source.entries.at (0), map, progress) : juce::Result::ok();
            EXPECT_EQ (c.atGet ? fetched.getErrorMessage() : source.problem, c.reason) << c.what;
            EXPECT_EQ (map.bytes.getSize(), 0u) << c.what;
            if (! c.atGet)
            {
                EXPECT_TRUE (source.entries.empty()) << c.what;
            }

            juce::StringArray arguments { "library", "get", "studio-hui", "--output", "out.mapora", "--catalogue", address };
            if (c.withKey)
                arguments.addArray (juce::StringArray { "--key", keys.file ("key.pub").getFullPathName() });
            const auto run = mapora (arguments, work.get());
            EXPECT_EQ (run.status, 1) << c.what;
            EXPECT_TRUE (run.err.contains (c.reason)) << c.what << ": " << run.err;
            EXPECT_FALSE (work.file ("out.mapora").exists()) << c.what;
        }
    }

    // A server that stops sending is given up on within the limits; nothing hangs.
    TEST_F (MapLibraryOnline, AStalledServerIsGivenUpOn)
    {
        Answer silent = TestHttpsServer::ok ("<mapLibrary version=\"1\">");
        silent.declaredLength = 4000;
        silent.stall = true;
        TestHttpsServer server ({ { "/maps/catalogue.xml", { silent } } });

        // The same limit bounds the handshake, which a loaded machine can take longer than a
        // second over: a try that never got the answer's head is made again with a longer limit.
        juce::MemoryBlock bytes;
        auto result = juce::Result::ok();

        for (int limitMs = 1000; limitMs <= 16000; limitMs *= 2)
        {
            DownloadProgress progress;
            DownloadLimits limits;
            limits.silenceMs = limitMs;
            result = downloadLibraryBytes (juce::URL (catalogueAddress (server)), bytes, progress, limits).result;

            if (result.getErrorMessage() != librarytext::unreachable)
                break;
        }

        EXPECT_EQ (result.getErrorMessage(), librarytext::downloadFailed);
        EXPECT_EQ (bytes.getSize(), 0u);
    }

    // A server that takes the request and never answers did not answer: the client reports such a
    // connection as made, with no status, which is no "answer 0".
    TEST_F (MapLibraryOnline, AServerThatNeverAnswersIsNotReached)
    {
        Answer never;
        never.hang = true;
        TestHttpsServer server ({ { "/maps/catalogue.xml", { never } } });

        juce::MemoryBlock bytes;
        DownloadProgress progress;
        DownloadLimits limits;
        limits.silenceMs = 1000;
        EXPECT_EQ (downloadLibraryBytes (juce::URL (catalogueAddress (server)), bytes, progress, limits).result.getErrorMessage(),
                   librarytext::unreachable);
    }

    // Cancel breaks off a connection still being made: a server that never answers holds the
    // download only until then, however long its limits.
    TEST_F (MapLibraryOnline, CancelStopsADownloadThatWaitsForAnAnswer)
    {
        Answer never;
        never.hang = true;
        TestHttpsServer server ({ { "/maps/catalogue.xml", { never } } });

        DownloadProgress progress;
        DownloadLimits patient;
        patient.silenceMs = 120000;
        patient.wholeMs = 240000;
        std::atomic<bool> done { false };
        juce::Result result = juce::Result::ok();
        juce::MemoryBlock bytes;

        std::thread download ([&]
        {
            result = downloadLibraryBytes (juce::URL (catalogueAddress (server)), bytes, progress, patient).result;
            done = true;
        });

        // Once the server has the request, the download is waiting for its answer.
        const auto until = juce::Time::getMillisecondCounter() + 20000;
        while (server.requests().isEmpty() && juce::Time::getMillisecondCounter() < until)
            juce::Thread::sleep (10);

        progress.cancel();
        const auto cancelledBy = juce::Time::getMillisecondCounter() + 30000;
        while (! done && juce::Time::getMillisecondCounter() < cancelledBy)
            juce::Thread::sleep (10);

        const bool stopped = done.load();
        download.join();
        EXPECT_TRUE (stopped) << "the download went on after Cancel";
        EXPECT_EQ (result.getErrorMessage(), librarytext::downloadCancelled);
    }

    // A catalogue whose address has no path at all is the server's root, and its maps are found
    // there: an entry's first name is a folder on that server, never another host.
    TEST_F (MapLibraryOnline, ACatalogueAtAnAddressWithoutAPathKeepsItsMapsOnItsOwnServer)
    {
        const auto map = site.file ("drum-pads.mapora");
        auto entry = libraryfixtures::entryFor ("gm-drums", map, Protocol::usrdefMcp);
        entry.file = "localhost/ok/gm-drums.mapora";
        TestHttpsServer::Routes routes;
        routes["/"] = { TestHttpsServer::ok (writeLibraryCatalogue ({ entry })) };
        routes["/localhost/ok/gm-drums.mapora"] = { fileAnswer (map) };
        TestHttpsServer server (routes);
        ASSERT_TRUE (server.isRunning());
        const auto address = server.baseAddress().trimCharactersAtEnd ("/");
        ASSERT_FALSE (address.fromFirstOccurrenceOf ("://", false, false).containsChar ('/')) << address;

        const auto run = mapora ({ "library", "get", "gm-drums", "--output", "-", "--catalogue", address }, work.get());
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_EQ (run.out, map.loadFileAsString());
        EXPECT_EQ (server.requests().joinIntoString (", "), "GET / 200, GET /localhost/ok/gm-drums.mapora 200");
    }

    // No server is started. The expected reason is the one for the scheme, not a failed download,
    // so the address must be judged before a connection is tried.
    TEST_F (MapLibraryOnline, OnlyHttpsAddresses)
    {
        DownloadProgress progress;
        EXPECT_EQ (readCatalogueSource ({ "http://127.0.0.1:9/catalogue.xml", {} }, progress).problem, librarytext::onlyHttps);
        EXPECT_EQ (readCatalogueSource ({ "file:///etc/passwd", {} }, progress).problem, librarytext::onlyHttps);
        const auto run = mapora ({ "library", "list", "--catalogue", "http://127.0.0.1:9/catalogue.xml" }, work.get());
        EXPECT_EQ (run.status, 1);
        EXPECT_TRUE (run.err.contains (librarytext::onlyHttps)) << run.err;
    }
}
