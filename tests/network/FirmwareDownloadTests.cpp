#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "firmware/catalogue/FirmwareDigest.h"
#include "firmware/catalogue/FirmwareRetrieval.h"
#include "firmware/device/MidiInputHandler.h"
#include "ServerSuite.h"

using namespace tarvik;
using Answer = TestHttpsServer::Answer;

namespace
{
    // What a loader saw: the file it was given and the bytes it read from it.
    struct LoadedImage
    {
        // Counts calls separately from the bytes, so a loader called with an empty file is not
        // mistaken for one that was never called.
        int loads = 0;
        juce::File file;
        juce::MemoryBlock bytes;

        // The returned function keeps a pointer to this object, which must therefore outlive the
        // download it is passed to.
        FirmwareLoader loader()
        {
            return [this] (const juce::File& f)
            {
                ++loads;
                file = f;
                // The bytes have to be read during the call, as the file is gone once the download
                // returns. They are appended to what the block already holds, so each download
                // needs a new LoadedImage.
                f.loadFileAsData (bytes);
            };
        }
    };

    // One server for the whole suite; each case gives it its own routes.
    class FirmwareDownload : public ServerSuite<FirmwareDownload>
    {
    protected:
        void SetUp() override
        {
            ServerSuite::SetUp();
            if (! serverIsReady())
                return;

            juce::Random random (179);
            image.setSize (4000 + 37);
            for (size_t i = 0; i < image.getSize(); ++i)
                image[i] = (char) random.nextInt (256);

            ASSERT_TRUE (served.getFile().replaceWithData (image.getData(), image.getSize()));
        }

        // The status can be changed while the body stays the real image, which separates a wrong
        // status from wrong content.
        Answer servedFile (int status = 200) const
        {
            Answer a;
            a.status = status;
            a.file = served.getFile();
            return a;
        }


        juce::MemoryBlock image;
        juce::TemporaryFile served { ".bin" };
    };

    TEST_F (FirmwareDownload, ACompleteAnswerIsLoadedAndItsTemporaryFileRemoved)
    {
        server->serve ({ { "/fw/zelvix_v1.05.bin", { servedFile() } } });

        LoadedImage loaded;
        auto result = downloadFirmware (address ("fw/zelvix_v1.05.bin"), loaded.loader());

        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        ASSERT_EQ (loaded.loads, 1);
        EXPECT_TRUE (loaded.bytes == image);
        // The loader saw this file during the download, so its absence now means that it was
        // removed afterwards.
        EXPECT_FALSE (loaded.file.exists()) << "the temporary file outlived the step";
        // A single request: unlike a catalogue fetch, a download is not preceded by a probe.
        EXPECT_EQ (server->requests(), juce::StringArray ("GET /fw/zelvix_v1.05.bin 200"));
    }

    TEST_F (FirmwareDownload, ARedirectedDownloadIsFollowed)
    {
        server->serve ({ { "/zelvix.bin", { TestHttpsServer::redirectTo ("/mirror/zelvix.bin") } },
                         { "/mirror/zelvix.bin", { servedFile() } } });

        LoadedImage loaded;
        EXPECT_TRUE (downloadFirmware (address ("zelvix.bin"), loaded.loader()).wasOk());
        EXPECT_TRUE (loaded.bytes == image);
    }

    // An error page is a finished transfer too; none of these may ever reach the device.
    TEST_F (FirmwareDownload, AnythingButACompleteSuccessLoadsNothing)
    {
        struct Case { const char* what; Answer answer; };

        Answer cutOff = servedFile();
        // Announces 4037 + 1000 = 5037 bytes but has only 4037 to send. What arrives is the whole
        // image, and it must still be refused because the length does not match.
        cutOff.declaredLength = (int) image.getSize() + 1000;

        // The server promises more than it sends, then neither sends nor hangs up.
        Answer stalled;
        stalled.body = juce::String::repeatedString ("x", 100);
        stalled.declaredLength = 1024;
        stalled.stall = true;

        // Takes the request and gives no answer, so the client has to give up while waiting for
        // the status.
        Answer silent;
        silent.hang = true;

        const Case cases[] {
            { "404 with an error page", TestHttpsServer::status (404) },
            { "500 with an error page", TestHttpsServer::status (500) },
            { "the image itself with a 404", servedFile (404) },
            { "a body cut off before its announced length", cutOff },
            { "a transfer that stops after 100 of 1024 bytes", stalled },
            { "a request that is never answered", silent },
            { "a redirect to plain HTTP", TestHttpsServer::redirectTo ("http://127.0.0.1:9/zelvix.bin") },
        };

        for (auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The second answer would succeed. A client that tried again would load the image and
            // be caught by both checks below.
            server->serve ({ { "/zelvix.bin", { c.answer, servedFile() } } });

            LoadedImage loaded;
            auto result = downloadFirmware (address ("zelvix.bin"), loaded.loader());

            EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");
            EXPECT_EQ (loaded.loads, 0);
            EXPECT_EQ (server->requests().size(), 1) << "one attempt only";
        }
    }

    TEST_F (FirmwareDownload, AServerTheClientDoesNotTrustLoadsNothing)
    {
        // The file behind the route is good, so only the certificate can prevent the load.
        TestHttpsServer stranger ({ { "/zelvix.bin", { servedFile() } } }, TestHttpsServer::Certificate::untrusted);
        ASSERT_TRUE (stranger.isRunning());

        LoadedImage loaded;
        auto result = downloadFirmware (juce::URL (stranger.baseAddress() + "zelvix.bin"), loaded.loader());

        EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");
        EXPECT_EQ (loaded.loads, 0);
        EXPECT_TRUE (stranger.requests().isEmpty());
    }

    TEST_F (FirmwareDownload, PlainHttpIsNeverAsked)
    {
        TestHttpsServer plain ({ { "/zelvix.bin", { servedFile() } } }, TestHttpsServer::Certificate::plainHttp);
        ASSERT_TRUE (plain.isRunning());

        LoadedImage loaded;
        auto result = downloadFirmware (juce::URL (plain.baseAddress() + "zelvix.bin"), loaded.loader());

        EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");
        EXPECT_EQ (loaded.loads, 0);
        // The download has to fail on the scheme of the address, before anything is sent.
        EXPECT_TRUE (plain.requests().isEmpty());
    }

    TEST_F (FirmwareDownload, NoServerAtAllLoadsNothing)
    {
        // A port that was just free: nothing listens there any more.
        int port = 0;
        {
            // The inner block destroys the server before the download starts, which frees its
            // port.
            TestHttpsServer gone;
            ASSERT_TRUE (gone.isRunning());
            // The text after the last colon is the port and a slash, such as 54321/, and
            // getIntValue stops at the slash.
            port = gone.baseAddress().fromLastOccurrenceOf (":", false, false).getIntValue();
        }

        LoadedImage loaded;
        auto result = downloadFirmware (juce::URL ("https://127.0.0.1:" + juce::String (port) + "/zelvix.bin"), loaded.loader());

        EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");
        EXPECT_EQ (loaded.loads, 0);
    }

    TEST_F (FirmwareDownload, TheOnlineRetrievalLoadsIntoTheUploadHandler)
    {
        // The handler is built on the owner, so the owner is declared first and is destroyed last.
        UpgradeOwner owner;

        MidiInputHandler handler (owner, ProductId (179));

        // A success, then an error page in place of the file: the image loaded first stays.
        server->serve ({ { "/zelvix.bin", { servedFile(), TestHttpsServer::status (404) } } });

        EXPECT_TRUE (downloadFirmware (address ("zelvix.bin"), handler).wasOk());
        // The handler reports the length of the file itself, without any padding.
        EXPECT_EQ (handler.getImageSize(), (juce::uint32) image.getSize());

        EXPECT_EQ (downloadFirmware (address ("zelvix.bin"), handler).getErrorMessage(), "Could not download firmware file");
        // The failed download must not clear or replace the image, so the size is still that of
        // the first one.
        EXPECT_EQ (handler.getImageSize(), (juce::uint32) image.getSize());
    }
}

namespace
{
    // A release's published digest decides whether its downloaded image is loaded at all.
    TEST_F (FirmwareDownload, AReleaseIsLoadedOnlyWhenItsImageMatchesThePublishedDigest)
    {
        UpgradeOwner owner;

        server->serve ({ { "/zelvix.bin", { servedFile() } } });
        const auto digest = firmwareDigestOf (served.getFile());

        // A juce::var can be void, which lets a row leave the attribute out altogether instead of
        // giving it a value.
        struct Row { const char* what; juce::var attribute; bool loaded, requested; };
        // The wrong digest is well formed, so it can only be found out after the download, and one
        // request is expected. The malformed one lacks its first character and is refused before
        // the server is asked. A release without a digest is loaded unchecked.
        const Row rows[] {
            { "matching", digest, true, true },
            { "matching, upper case", digest.toUpperCase(), true, true },
            { "absent", juce::var(), true, true },
            { "wrong", juce::String::repeatedString ("0", 64), false, true },
            { "malformed", digest.substring (1), false, false },
            { "empty", juce::String(), false, false },
        };

        for (const auto& r : rows)
        {
            // Starts a new list of requests, so the count below belongs to this row.
            server->serve ({ { "/zelvix.bin", { servedFile() } } });
            // A new handler holds no image, so a size of 0 after a refusal means that nothing was
            // loaded in this row.
            MidiInputHandler handler (owner, ProductId (179));
            juce::ValueTree release ("fw");
            release.setProperty (CatalogueIds::fw, "zelvix.bin", nullptr);

            if (! r.attribute.isVoid())
                release.setProperty (CatalogueIds::sha256, r.attribute, nullptr);

            const auto result = downloadRelease (release, server->baseAddress(), handler);
            EXPECT_EQ (result.wasOk(), r.loaded) << r.what;
            EXPECT_EQ (handler.getImageSize(), r.loaded ? (juce::uint32) image.getSize() : 0u) << r.what;
            EXPECT_EQ (server->requests().size(), r.requested ? 1 : 0) << r.what;

            if (! r.loaded)
            {
                // A digest that cannot be read and one that does not match give the same message,
                // whether or not a download took place.
                EXPECT_EQ (result.getErrorMessage(), juce::String (firmwareDigestMismatch)) << r.what;
            }
        }
    }
}
