// The command-line tool's online commands against a real local HTTPS server.
#include <gtest/gtest.h>
#include "TestHttpsServer.h"
#include "firmware/catalogue/FirmwareDigest.h"
#include "support/MaporaProcess.h"

namespace
{
    using Answer = TestHttpsServer::Answer;

    // Each test gets a fresh fixture: an empty folder that the tool runs in, a firmware image on
    // disk for the server to send, and a catalogue naming it. The tests start a server, run the
    // tool against its address and judge only what a user could see: exit status, the two output
    // streams and files left in the folder. All upgrades are run with --simulate, so no MIDI
    // device is needed.
    class CommandLineOnline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A skip in SetUp leaves it at once and keeps the test body from running. TearDown
            // still runs, and deleting a folder that was never created does nothing.
            if (! TestHttpsServer::isAvailable())
                GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";

            // TemporaryFile only picks an unused name, so the directory has to be made here before
            // a process can run in it.
            ASSERT_TRUE (folder.createDirectory());

            // The fixed seed gives the same bytes in every run, so a failure can be repeated.
            juce::Random random (94);
            // 2000 bytes is deliberately short of 2048, the size the simulated device reports
            // after an upgrade, so the padding is tested as well.
            image.setSize (2000);
            for (size_t i = 0; i < image.getSize(); ++i)
                image[i] = (char) random.nextInt (256);

            ASSERT_TRUE (served.getFile().replaceWithData (image.getData(), image.getSize()));
        }

        void TearDown() override { folder.deleteRecursively(); }

        // The answer refers to the file on disk, so the served file must stay in place while a
        // server may still send it.
        Answer servedImage() const
        {
            Answer a;
            a.file = served.getFile();
            return a;
        }

        // The newer release of product 179 stands first and a release of another product comes
        // before both. Taking the first entry without looking at its pid, or sorting by version,
        // would therefore give a different result.
        const juce::String catalogue { "<firmwares>"
                                       "<fw pid=\"26\" name=\"Pivra\" version=\"2.0\" fw=\"fw/pivra_v2.bin\"/>"
                                       "<fw pid=\"179\" name=\"Zelvix\" version=\"1.06\" fw=\"fw/zelvix_v1.06.bin\"/>"
                                       "<fw pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"fw/zelvix_v1.05.bin\"/>"
                                       "</firmwares>" };

        // Members are initialised in the order of their declaration, so folderName has to come
        // before folder, which reads its name.
        juce::TemporaryFile folderName;
        juce::File folder = folderName.getFile();
        juce::MemoryBlock image;
        juce::TemporaryFile served { ".bin" };
    };

    TEST_F (CommandLineOnline, CatalogueListsTheProductsReleasesInDocumentOrder)
    {
        // Each path maps to a list of answers that are given in turn, the last one being repeated.
        // A list of one therefore answers any number of requests alike.
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue) } } });
        ASSERT_TRUE (server.isRunning());

        const auto run = mapora ({ "catalogue", "--product", "179", "--server", server.baseAddress() }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        // A line is name, V and version, a tab, then the full address. The base address ends in a
        // slash, so the catalogue's relative path is simply appended.
        juce::StringArray expected;
        expected.add ("Zelvix V1.06\t" + server.baseAddress() + "fw/zelvix_v1.06.bin");
        expected.add ("Zelvix V1.05\t" + server.baseAddress() + "fw/zelvix_v1.05.bin");
        EXPECT_EQ (linesOf (run.out), expected);

        // Product 81 has no entry in the catalogue. That counts as a failure with a message, not
        // as an empty list with status 0.
        const auto none = mapora ({ "catalogue", "--product", "81", "--server", server.baseAddress() }, folder);
        EXPECT_EQ (none.status, 1);
        EXPECT_EQ (none.err, "No firmware matches in the server, please try again manually!");
    }

    TEST_F (CommandLineOnline, OnlineUpgradeDownloadsTheFirstReleaseAndWritesIt)
    {
        // Only the file of 1.06 has a route, so choosing 1.05 would fail the download.
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue) } },
                                  { "/fw/zelvix_v1.06.bin", { servedImage() } } });
        ASSERT_TRUE (server.isRunning());

        const auto run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                                   "--simulate" }, folder);
        ASSERT_EQ (run.status, 0) << run.err;

        // Works out what the device should hold: the 2000 image bytes and then 48 bytes of 0xFF,
        // which add 48 * 255 = 12240 to the sum. The cast to uint8 matters because char may be
        // signed, and bytes from 0x80 up would then be subtracted.
        juce::uint32 sum = 0;
        for (size_t i = 0; i < 2048; ++i)
            sum += i < image.getSize() ? (juce::uint8) image[i] : 0xFF;

        const auto out = linesOf (run.out);
        EXPECT_TRUE (out.contains ("Downloading Zelvix V1.06..."));
        EXPECT_TRUE (out.contains ("Your firmware has been upgraded!"));
        // The sum is printed as eight upper-case digits. The largest possible one, 2048 * 255 =
        // 522240, would read 0x0007F800.
        EXPECT_EQ (out[out.size() - 1], "device holds: firmware of 2048 bytes, byte sum 0x"
                                            + juce::String::toHexString ((int) sum).toUpperCase().paddedLeft ('0', 8));
    }

    TEST_F (CommandLineOnline, OnlineFailuresEndBeforeTheDeviceIsTouched)
    {
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue) } },
                                  { "/fw/zelvix_v1.06.bin", { TestHttpsServer::status (404) } } });
        ASSERT_TRUE (server.isRunning());

        auto run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                             "--simulate", "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Could not download firmware file");
        EXPECT_FALSE (folder.getChildFile ("wire.txt").exists()) << "nothing was sent, so no log was made";

        server.serve ({ { "/firmware.xml", { TestHttpsServer::status (500) } } });
        run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                        "--simulate" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "The firmware server is currently unavailable.");

        // The probe is answered, then the whole catalogue comes as the body of a 503: it lists
        // nothing, and nothing is downloaded or written.
        Answer refused = TestHttpsServer::ok (catalogue);
        refused.status = 503;
        server.serve ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue), refused } },
                        { "/fw/zelvix_v1.06.bin", { servedImage() } } });
        run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                        "--simulate", "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Error connecting to server");
        EXPECT_FALSE (server.requests().contains ("GET /fw/zelvix_v1.06.bin 200")) << server.requests().joinIntoString (", ");
        EXPECT_FALSE (folder.getChildFile ("wire.txt").exists());
    }

    TEST_F (CommandLineOnline, AStalledDownloadEndsAndNothingReachesTheDevice)
    {
        // Sends 100 of 1024 announced bytes and then keeps the connection open. Only a time limit
        // in the client can end this transfer.
        Answer stalled;
        stalled.body = juce::String::repeatedString ("x", 100);
        stalled.declaredLength = 1024;
        stalled.stall = true;

        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue) } },
                                  { "/fw/zelvix_v1.06.bin", { stalled } } });
        ASSERT_TRUE (server.isRunning());

        // A log from before the run shows more than a missing file would: opening the log for
        // writing too early would empty it even if nothing were sent.
        const auto log = folder.getChildFile ("wire.txt");
        ASSERT_TRUE (log.replaceWithText ("an earlier log"));

        const auto run = mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                                   "--simulate", "--wire-log", "wire.txt" }, folder);
        EXPECT_EQ (run.status, 1);
        EXPECT_EQ (run.err, "Could not download firmware file");
        EXPECT_EQ (log.loadFileAsString(), juce::String ("an earlier log")) << "no message was sent, so the log was not touched";
    }

    TEST_F (CommandLineOnline, APlainHttpServerIsNeverAsked)
    {
        // Both routes would answer correctly, so the scheme of the address is the only reason for
        // the commands to fail.
        TestHttpsServer plain ({ { "/firmware.xml", { TestHttpsServer::ok (catalogue) } },
                                 { "/fw/zelvix_v1.06.bin", { servedImage() } } },
                               TestHttpsServer::Certificate::plainHttp);
        ASSERT_TRUE (plain.isRunning());
        ASSERT_TRUE (plain.baseAddress().startsWith ("http://"));

        for (const auto* command : { "upgrade", "catalogue" })
        {
            SCOPED_TRACE (command);
            const auto run = juce::String (command) == "upgrade"
                ? mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", plain.baseAddress(), "--simulate" }, folder)
                : mapora ({ "catalogue", "--product", "179", "--server", plain.baseAddress() }, folder);

            EXPECT_EQ (run.status, 1);
            EXPECT_EQ (run.err, "The firmware server is currently unavailable.");
        }

        // Checked after both commands have run. The refusal has to come before a request is sent,
        // not after an answer has arrived.
        EXPECT_TRUE (plain.requests().isEmpty());
    }
}

namespace
{
    // Adds published digests to the fixture. The wire log serves as evidence: if wire.txt does not
    // exist after a run, no message went to the device.
    class CommandLineVerified : public CommandLineOnline
    {
    protected:
        // The text goes into the 1.06 element as it stands, so it must be a whole attribute such
        // as sha256="12ab". Release 1.05 never gets one, which keeps an entry without a digest in
        // the same catalogue.
        juce::String catalogueWith (const juce::String& digestAttribute) const
        {
            return "<firmwares><fw pid=\"179\" name=\"Zelvix\" version=\"1.06\" fw=\"fw/zelvix_v1.06.bin\" "
                   + digestAttribute + "/><fw pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"fw/zelvix_v1.05.bin\"/></firmwares>";
        }

        ::Run upgradeOnline (TestHttpsServer& server)
        {
            return mapora ({ "upgrade", "--port", "Tarvik Zelvix MIDI", "--online", "--server", server.baseAddress(),
                             "--simulate", "--wire-log", "wire.txt" }, folder);
        }
    };

    TEST_F (CommandLineVerified, CatalogueShowsThePublishedDigest)
    {
        const auto digest = tarvik::firmwareDigestOf (served.getFile());
        // Published in upper case but expected below in the form firmwareDigestOf returns, so the
        // listing has to bring the case into line.
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogueWith ("sha256=\"" + digest.toUpperCase() + "\"")) } } });
        ASSERT_TRUE (server.isRunning());

        auto run = mapora ({ "catalogue", "--product", "179", "--server", server.baseAddress() }, folder);
        EXPECT_EQ (run.status, 0) << run.err;
        juce::StringArray expected;
        expected.add ("Zelvix V1.06\t" + server.baseAddress() + "fw/zelvix_v1.06.bin\tsha256 " + digest);
        expected.add ("Zelvix V1.05\t" + server.baseAddress() + "fw/zelvix_v1.05.bin");
        EXPECT_EQ (linesOf (run.out), expected);

        // Four digits are too few for a SHA-256 digest. The release is still listed, with the word
        // malformed in place of the digest.
        server.serve ({ { "/firmware.xml", { TestHttpsServer::ok (catalogueWith ("sha256=\"12ab\"")) } } });
        run = mapora ({ "catalogue", "--product", "179", "--server", server.baseAddress() }, folder);
        EXPECT_TRUE (linesOf (run.out)[0].endsWith ("\tsha256 malformed")) << run.out;
    }

    TEST_F (CommandLineVerified, OnlyAnImageMatchingItsDigestIsUpgraded)
    {
        const auto digest = tarvik::firmwareDigestOf (served.getFile());
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok (catalogueWith ("sha256=\"" + digest + "\"")) } },
                                  { "/fw/zelvix_v1.06.bin", { servedImage() } } });
        ASSERT_TRUE (server.isRunning());

        // The matching digest goes first and shows that this setup can succeed, so the refusals
        // below are due to the digest alone.
        auto run = upgradeOnline (server);
        EXPECT_EQ (run.status, 0) << run.err;
        EXPECT_TRUE (linesOf (run.out).contains ("Your firmware has been upgraded!"));

        // The first value is well formed, 64 hexadecimal digits, but belongs to another image. The
        // second is no digest at all. Both must end with the same message.
        for (const auto& refused : { juce::String::repeatedString ("ab", 32), juce::String ("not a digest") })
        {
            // Removes what an earlier run may have logged, so that the check below speaks for this
            // run only.
            folder.getChildFile ("wire.txt").deleteFile();
            server.serve ({ { "/firmware.xml", { TestHttpsServer::ok (catalogueWith ("sha256=\"" + refused + "\"")) } },
                            { "/fw/zelvix_v1.06.bin", { servedImage() } } });
            run = upgradeOnline (server);
            EXPECT_EQ (run.status, 1) << refused;
            EXPECT_EQ (run.err, juce::String (tarvik::firmwareDigestMismatch)) << refused;
            EXPECT_FALSE (folder.getChildFile ("wire.txt").exists()) << "nothing was sent to the device";
            EXPECT_FALSE (linesOf (run.out).contains ("Entering firmware upgrade mode...")) << refused;
        }
    }
}
