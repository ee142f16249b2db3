/*
 * Runs the firmware catalogue fetch against loopback servers that fail in one way each, from a
 * refused connection to an endless redirect. A table gives the server, its answers, the expected
 * message and a limit on requests; one test walks it, starts what the row needs and hands its
 * address to the fetch. The message tells how far the fetch came: one text when no probe succeeds,
 * another when a probe does but the catalogue cannot be read. Whatever the fault, the caller's
 * tree must stay empty.
 */
#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "TestHttpsServer.h"

using namespace tarvik;
using Answer = TestHttpsServer::Answer;

namespace
{
    const juce::String notRead = "Error connecting to server";

    // A well-formed catalogue with entries for pid 179, the one the test asks for, so a failed
    // fetch is due to the way it was served and not to its content.
    const juce::String servedCatalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<firmwares>"
                                         "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"zelvix_v1.05.bin\"/>"
                                         "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.04\" fw=\"zelvix_v1.04.bin\"/>"
                                         "</firmwares>";

    // A free port on 127.0.0.1 that nothing listens on.
    int closedPort()
    {
        juce::StreamingSocket socket;
        // Port 0 lets the system pick a free one. The socket closes when the function returns, so
        // a later connection to that number is refused.
        socket.createListener (0, "127.0.0.1");
        return socket.getBoundPort();
    }

    enum class Server { routes, refusing, silentListener, expiredCertificate };

    // One row of the table. The request limit is checked only where a TestHttpsServer runs to
    // count them; for the refusing and silent rows it is not read.
    struct ServerFault
    {
        const char* what;
        Server server;
        std::vector<Answer> answers;      // to GET /firmware.xml, in turn
        juce::String failure;
        int maxRequests;                  // how many requests the fetch may make at most
    };

    Answer hanging()                      { Answer a; a.hang = true; return a; }

    // An error answer whose body is a whole catalogue: only a 200 answer is one.
    Answer catalogueWithStatus (int status)
    {
        Answer a = TestHttpsServer::ok (servedCatalogue);
        a.status = status;
        return a;
    }

    Answer cutShort()
    {
        Answer a = TestHttpsServer::ok (servedCatalogue.substring (0, servedCatalogue.length() / 2));
        // Announces the full length but sends half, so the client can tell that the body ended
        // early. The text is plain ASCII, so its length in characters is also its length in bytes.
        a.declaredLength = servedCatalogue.length();
        return a;
    }

    Answer huge()
    {
        // Half a gigabyte, announced as such: far more than a catalogue may be.
        Answer a = TestHttpsServer::ok (juce::String::repeatedString ("<!-- filler -->", 4096));
        // The filler is 15 bytes: 15 * 4096 = 61,440 for one block, and 8192 blocks make
        // 503,316,480 bytes without holding them all in one string.
        a.repeat = 8 * 1024;
        return a;
    }

    // Where two answers are listed, the first satisfies the probe and the second spoils the read,
    // hence notRead and two requests. A fault that already stops the probes gives unavailable
    // after at most three. The huge body passes the probe, since its status is 200, and fails at
    // the read. The redirect loop may cost six requests for each of three probes, 18 in all. With
    // the expired certificate the TLS handshake fails first, so no request reaches the server.
    std::vector<ServerFault> serverFaults()
    {
        // Every probe gives up after its time-out, and so does the read of the catalogue.
        return {
            { "connection refused", Server::refusing, {}, unavailable, 0 },
            { "a server that takes the connection and never answers", Server::silentListener, {}, unavailable, 0 },
            { "a server that never answers the probes", Server::routes, { hanging() }, unavailable, 3 },
            { "a server that answers the probe and never sends the catalogue", Server::routes,
              { TestHttpsServer::ok (servedCatalogue), hanging() }, notRead, 2 },
            { "a reply cut short", Server::routes, { TestHttpsServer::ok (servedCatalogue), cutShort() }, notRead, 2 },
            { "a huge body", Server::routes, { huge() }, notRead, 2 },
            { "the catalogue sent with 503 after the probe", Server::routes,
              { TestHttpsServer::ok (servedCatalogue), catalogueWithStatus (503) }, notRead, 2 },
            { "the catalogue sent with 206 after the probe", Server::routes,
              { TestHttpsServer::ok (servedCatalogue), catalogueWithStatus (206) }, notRead, 2 },
            { "the catalogue sent with 503 every time", Server::routes, { catalogueWithStatus (503) }, unavailable, 3 },
            { "a redirect loop", Server::routes, { TestHttpsServer::redirectTo ("/firmware.xml") }, unavailable, 3 * 6 },
            { "an expired certificate", Server::expiredCertificate, { TestHttpsServer::ok (servedCatalogue) }, unavailable, 0 },
        };
    }

    class CatalogueServerFaults : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A skip in SetUp also keeps the test body from running, so no server is started
            // without its certificates.
            if (! TestHttpsServer::isAvailable())
                GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";
        }
    };

    TEST_F (CatalogueServerFaults, EveryFaultEndsWithItsTextWithinTheTimeOuts)
    {
        // Three probes of 2 s each, the pauses between them and a read of 2 s, with room for a
        // busy machine: a fetch that waits on a server without end never comes near it.
        constexpr double allowedSeconds = 60.0;

        for (const auto& fault : serverFaults())
        {
            // The rows share the same assertions, so a failure needs the row's text to show which
            // fault it belongs to.
            SCOPED_TRACE (fault.what);

            std::unique_ptr<TestHttpsServer> server;
            // Declared outside the switch, like the server, so that it stays open during the fetch
            // and closes before the next row.
            juce::StreamingSocket listener;
            juce::String base;

            switch (fault.server)
            {
                case Server::routes:
                case Server::expiredCertificate:
                    // Both rows serve their answers the same way; only the certificate differs.
                    server = std::make_unique<TestHttpsServer> (
                        TestHttpsServer::Routes { { "/firmware.xml", fault.answers } },
                        fault.server == Server::routes ? TestHttpsServer::Certificate::trusted
                                                       : TestHttpsServer::Certificate::expired);
                    ASSERT_TRUE (server->isRunning());
                    base = server->baseAddress();
                    break;

                case Server::refusing:
                    base = "https://127.0.0.1:" + juce::String (closedPort()) + "/";
                    break;

                case Server::silentListener:
                    // Connections complete in the system's backlog; nobody ever reads from them.
                    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
                    base = "https://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/";
                    break;
            }

            // A new tree for each row, so that nothing from an earlier fetch can count in the
            // check for children below.
            juce::ValueTree callers (CatalogueIds::firmwares);
            const auto started = juce::Time::getMillisecondCounterHiRes();
            const auto result = fetchFirmwareCatalogue (179, callers, base);
            const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

            EXPECT_EQ (result.getErrorMessage(), fault.failure);
            EXPECT_LT (seconds, allowedSeconds);
            EXPECT_EQ (callers.getNumChildren(), 0);

            if (server != nullptr)
            {
                // An upper limit, not an exact count: a fetch that gives up sooner passes, one
                // that keeps retrying does not.
                EXPECT_LE (server->requests().size(), fault.maxRequests) << server->requests().joinIntoString (", ");
            }
        }
    }
}
