// Servers that drip, stall their heads, chain redirects or put Location first: every download
// (the firmware catalogue, a firmware file, the library's documents) ends within its limits,
// counts bytes as they come, and never holds the message loop.
#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "firmware/catalogue/FirmwareRetrieval.h"
#include "library/LibraryDownload.h"
#include "support/MaporaProcess.h"
#include "ServerSuite.h"

#include <juce_events/juce_events.h>
#include <thread>

using namespace tarvik;

// A namespace of its own: the network tests are compiled as one unit.
namespace hostile
{
    using Answer = TestHttpsServer::Answer;

    const juce::String notRead = "Error connecting to server";
    const juce::String notDownloaded = "Could not download firmware file";

    // A catalogue of the product, padded with comments to the size a drip needs.
    juce::String catalogueOfSize (int bytes)
    {
        const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<firmwares>"
                                  "<fw pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"zelvix_v1.05.bin\"/>";
        const juce::String tail = "</firmwares>";
        const auto padding = juce::jmax (0, bytes - head.length() - tail.length() - 7);
        return head + "<!--" + juce::String::repeatedString ("x", padding) + "-->" + tail;
    }

    double secondsSince (double startedMs)    { return (juce::Time::getMillisecondCounterHiRes() - startedMs) / 1000.0; }

    // The longest time the message loop went without running a timer of 10 ms.
    class LoopGapMeter : private juce::Timer
    {
    public:
        LoopGapMeter()              { last = juce::Time::getMillisecondCounterHiRes(); startTimer (10); }
        ~LoopGapMeter() override    { stopTimer(); }
        double longestGapMs() const { return longest; }
        int ticks = 0;

    private:
        void timerCallback() override
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            longest = juce::jmax (longest, now - last);
            last = now;
            ++ticks;
        }

        double last = 0, longest = 0;
    };

    class HostileServers : public ServerSuite<HostileServers>
    {
    protected:

        static Answer bytesOfSize (int size)
        {
            juce::MemoryBlock bytes ((size_t) size);
            juce::Random random (size);
            for (size_t i = 0; i < bytes.getSize(); ++i)
                bytes[i] = (char) random.nextInt (256);

            Answer a;
            a.bytes = bytes;
            return a;
        }

        static Answer slowHead (Answer a, int delayMs)    { a.headDelayMs = delayMs; return a; }

    };

    // --- The firmware catalogue ------------------------------------------------------------------

    TEST_F (HostileServers, ADrippingCatalogueEndsAtItsLimitAndTheMessageLoopRunsMeanwhile)
    {
        // 3,000 bytes at 150 a second would take 20 s; the read may take 1.5 s.
        server->serve ({ { "/firmware.xml", { TestHttpsServer::dripping (catalogueOfSize (3000), 150) } } });

        CatalogueLimits limits;
        limits.read.wholeMs = 1500;

        juce::ValueTree callers (CatalogueIds::firmwares);
        LoopGapMeter meter;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto result = fetchFirmwareCatalogue (179, callers, server->baseAddress(), limits);
        const auto seconds = secondsSince (started);

        EXPECT_EQ (result.getErrorMessage(), notRead);
        EXPECT_EQ (callers.getNumChildren(), 0);
        EXPECT_LT (seconds, 8.0) << "three probes and a read of 1.5 s";
        // The loop runs in slices of 10 ms: a window waits no longer than that for its keys. The
        // bound leaves room for a busy machine; a held message thread goes the whole fetch.
        EXPECT_GT (meter.ticks, 10);
        EXPECT_LT (meter.longestGapMs(), 500.0);
        std::cout << "longest wait of the message loop during the fetch: " << meter.longestGapMs() << " ms" << std::endl;
    }

    // The real limits, through the command: the read of a dripping catalogue ends at 15 s.
    TEST_F (HostileServers, TheCatalogueCommandGivesUpOnADripAtTheDefaultLimit)
    {
        // 6,000 bytes at 150 a second: 40 s.
        server->serve ({ { "/firmware.xml", { TestHttpsServer::dripping (catalogueOfSize (6000), 150) } } });

        juce::TemporaryFile folder;
        ASSERT_TRUE (folder.getFile().createDirectory());
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto run = mapora ({ "catalogue", "--product", "179", "--server", server->baseAddress() }, folder.getFile());
        const auto seconds = secondsSince (started);
        folder.getFile().deleteRecursively();

        EXPECT_EQ (run.status, 1) << run.out;
        EXPECT_TRUE (run.err.contains (notRead)) << run.err;
        EXPECT_GT (seconds, 14.0);
        EXPECT_LT (seconds, 30.0);
    }

    // --- Downloads of every kind -----------------------------------------------------------------

    TEST_F (HostileServers, ARedirectWithLocationFirstIsFollowed)
    {
        Answer first = TestHttpsServer::redirectTo ("/mirror/file");
        first.locationFirst = true;
        const auto body = bytesOfSize (3000);
        const auto catalogue = TestHttpsServer::ok (catalogueOfSize (400));

        server->serve ({ { "/file", { first } }, { "/mirror/file", { body } },
                         { "/firmware.xml", { first } } });

        DownloadProgress progress;
        juce::MemoryBlock bytes;
        const auto library = downloadLibraryBytes (address ("file"), bytes, progress).result;
        EXPECT_TRUE (library.wasOk()) << library.getErrorMessage();
        EXPECT_TRUE (bytes == body.bytes);

        int loads = 0;
        const auto firmware = downloadFirmware (address ("file"), [&loads] (const juce::File&) { ++loads; });
        EXPECT_TRUE (firmware.wasOk()) << firmware.getErrorMessage();
        EXPECT_EQ (loads, 1);

        server->serve ({ { "/firmware.xml", { first } }, { "/mirror/file", { catalogue } } });
        juce::ValueTree releases (CatalogueIds::firmwares);
        const auto fetched = fetchFirmwareCatalogue (179, releases, server->baseAddress());
        EXPECT_TRUE (fetched.wasOk()) << fetched.getErrorMessage();
        EXPECT_EQ (releases.getNumChildren(), 1);
    }

    // A redirect that Location-first hides and then leads to plain HTTP is still refused.
    TEST_F (HostileServers, AHiddenLocationToPlainHttpIsRefused)
    {
        Answer first = TestHttpsServer::redirectTo ("http://127.0.0.1:9/file");
        first.locationFirst = true;
        server->serve ({ { "/file", { first } } });

        DownloadProgress progress;
        juce::MemoryBlock bytes;
        EXPECT_EQ (downloadLibraryBytes (address ("file"), bytes, progress).result.getErrorMessage(),
                   librarytext::redirectRefused);
    }

    // Bytes are counted as they arrive: a steady slow server is never taken for a silent one,
    // with the firmware download's real limit (5 s of silence).
    TEST_F (HostileServers, ASteadySlowFirmwareServerIsDownloadedWhole)
    {
        struct Case { int bytesPerSecond, size; };

        // Each takes 6 s: longer than the limit for silence, shorter than one 32 KiB read.
        for (const auto c : { Case { 2000, 12000 }, Case { 5000, 30000 } })
        {
            SCOPED_TRACE (c.bytesPerSecond);
            auto answer = bytesOfSize (c.size);
            answer.dripBytesPerSecond = c.bytesPerSecond;
            server->serve ({ { "/zelvix.bin", { answer } } });

            juce::MemoryBlock loaded;
            const auto result = downloadFirmware (address ("zelvix.bin"), [&loaded] (const juce::File& f) { f.loadFileAsData (loaded); });

            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_TRUE (loaded == answer.bytes);
        }
    }

    TEST_F (HostileServers, TheLibrarysLimitHoldsAgainstADripAndCountsWhatArrives)
    {
        // 3,000 bytes at 150 a second: 20 s, against a whole limit of 1.5 s.
        server->serve ({ { "/catalogue.xml", { TestHttpsServer::dripping (juce::String::repeatedString ("m", 3000), 150) } } });

        DownloadProgress progress;
        DownloadLimits limits;
        limits.wholeMs = 1500;
        std::atomic<bool> done { false };
        auto result = juce::Result::ok();
        juce::MemoryBlock bytes;
        const auto started = juce::Time::getMillisecondCounterHiRes();

        std::thread download ([&]
        {
            result = downloadLibraryBytes (address ("catalogue.xml"), bytes, progress, limits).result;
            done = true;
        });

        // Long before the end, the bytes that came are counted.
        juce::int64 countedMidway = 0;
        while (! done && secondsSince (started) < 1.0)
            juce::Thread::sleep (10);
        countedMidway = progress.bytesReceived();

        download.join();
        const auto seconds = secondsSince (started);

        EXPECT_EQ (result.getErrorMessage(), librarytext::downloadFailed);
        EXPECT_EQ (bytes.getSize(), 0u);
        EXPECT_GT (countedMidway, 0) << "bytes were counted only once a large read had filled";
        EXPECT_LT (seconds, 4.0);
    }

    // The whole limit counts every redirect: a chain of slow heads ends at it.
    TEST_F (HostileServers, AChainOfSlowRedirectsEndsAtTheWholeLimit)
    {
        server->serve ({ { "/a", { slowHead (TestHttpsServer::redirectTo ("/b"), 700) } },
                         { "/b", { slowHead (TestHttpsServer::redirectTo ("/c"), 700) } },
                         { "/c", { slowHead (TestHttpsServer::redirectTo ("/d"), 700) } },
                         { "/d", { slowHead (bytesOfSize (100), 700) } } });

        TransferLimits limits { 1500, 5000, 4096 };
        DownloadProgress progress;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto outcome = transferHttps (address ("a"), limits, 5, progress, [] (const void*, size_t) { return true; });

        EXPECT_EQ (outcome.end, TransferEnd::timedOut);
        EXPECT_LT (secondsSince (started), 2.8) << "the chain itself takes 2.8 s";
    }

    // With the firmware download's real limits: redirects bring no byte of the image, so a chain
    // of slow ones is as silent as a server that sends nothing.
    TEST_F (HostileServers, SlowRedirectsOfAFirmwareDownloadEndAtItsLimitForSilence)
    {
        server->serve ({ { "/a", { slowHead (TestHttpsServer::redirectTo ("/b"), 2000) } },
                         { "/b", { slowHead (TestHttpsServer::redirectTo ("/c"), 2000) } },
                         { "/c", { slowHead (TestHttpsServer::redirectTo ("/zelvix.bin"), 2000) } },
                         { "/zelvix.bin", { slowHead (bytesOfSize (2000), 2000) } } });

        int loads = 0;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto result = downloadFirmware (address ("a"), [&loads] (const juce::File&) { ++loads; });
        const auto seconds = secondsSince (started);

        EXPECT_EQ (result.getErrorMessage(), notDownloaded);
        EXPECT_EQ (loads, 0);
        EXPECT_LT (seconds, 7.5) << "the chain itself takes 8 s";
    }

    // Cancel reaches a request whose head has not come, after a redirect.
    TEST_F (HostileServers, CancelReachesAConnectionStillWaitingForItsAnswer)
    {
        server->serve ({ { "/a", { TestHttpsServer::redirectTo ("/b") } },
                         { "/b", { slowHead (bytesOfSize (100), 30000) } } });

        TransferLimits patient { 120000, 60000, 4096 };
        DownloadProgress progress;
        std::atomic<bool> done { false };
        TransferOutcome outcome;

        std::thread transfer ([&]
        {
            outcome = transferHttps (address ("a"), patient, 5, progress, [] (const void*, size_t) { return true; });
            done = true;
        });

        const auto until = juce::Time::getMillisecondCounter() + 20000;
        while (server->requests().size() < 2 && juce::Time::getMillisecondCounter() < until)
            juce::Thread::sleep (10);

        const auto cancelled = juce::Time::getMillisecondCounterHiRes();
        progress.cancel();
        while (! done && secondsSince (cancelled) < 20.0)
            juce::Thread::sleep (5);

        const auto seconds = secondsSince (cancelled);
        transfer.join();
        EXPECT_EQ (outcome.end, TransferEnd::cancelled);
        EXPECT_LT (seconds, 3.0);
    }
}

namespace hostile
{
    // Cancel reaches a connection whose handshake has not been answered: the listener takes the
    // connection into its backlog and never reads from it.
    TEST_F (HostileServers, CancelReachesAConnectionStillBeingMade)
    {
        juce::StreamingSocket listener;
        ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
        const juce::URL silent ("https://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/file");

        TransferLimits patient { 40000, 20000, 4096 };
        DownloadProgress progress;
        std::atomic<bool> done { false };
        TransferOutcome outcome;

        std::thread transfer ([&]
        {
            outcome = transferHttps (silent, patient, 5, progress, [] (const void*, size_t) { return true; });
            done = true;
        });

        // Well into the handshake's wait, which ends only at curl's connection time-out.
        juce::Thread::sleep (1500);
        const auto cancelled = juce::Time::getMillisecondCounterHiRes();
        progress.cancel();
        while (! done && secondsSince (cancelled) < 30.0)
            juce::Thread::sleep (5);

        const auto seconds = secondsSince (cancelled);
        transfer.join();
        EXPECT_EQ (outcome.end, TransferEnd::cancelled);
        EXPECT_LT (seconds, 3.0);
    }
}
