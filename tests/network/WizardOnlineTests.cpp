// The wizard's Select Version step against a real local HTTPS server (run through
// network/run_network_tests.sh, which makes the server's certificates trusted), ending with the
// simulated Zelvix holding the downloaded image.
#include "support/WizardHarness.h"
#include "TestHttpsServer.h"
#include "firmware/catalogue/FirmwareDigest.h"

using namespace tarvik;
using namespace wizardtest;
using Answer = TestHttpsServer::Answer;

namespace
{
    // Product 179 has two releases and product 26 is there as a stranger that the version chooser
    // must leave out. The fw paths are relative to the server's base address, so
    // "fw/zelvix_v1.06.bin" is requested as "/fw/zelvix_v1.06.bin".
    const juce::String onlineCatalogue { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<firmwares>"
                                   "<fw pid=\"26\" name=\"Pivra\" version=\"2.0\" fw=\"fw/pivra_v2.bin\"/>"
                                   "<fw pid=\"179\" name=\"Zelvix\" version=\"1.06\" fw=\"fw/zelvix_v1.06.bin\"/>"
                                   "<fw pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"fw/zelvix_v1.05.bin\"/>"
                                   "</firmwares>" };

    class WizardOnline : public WizardTest
    {
    protected:
        void SetUp() override
        {
            WizardTest::SetUp();

            if (! TestHttpsServer::isAvailable())
                GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";

            // The two images differ in size, so a loaded size of 2,500 bytes tells the newest
            // release from the older one with its 1,800.
            newest = writeImage (2500, "served_v1.06.bin", 106);
            older = writeImage (1800, "served_v1.05.bin", 105);
        }

        static Answer fileAnswer (const juce::File& f)
        {
            Answer a;
            a.file = f;
            return a;
        }

        // The catalogue and both releases; without `newestServed` the newest one is missing.
        TestHttpsServer::Routes routes (bool newestServed = true)
        {
            // The catalogue is the same in both cases: with newestServed false it still offers
            // version 1.06, and only the request for the file fails.
            return { { "/firmware.xml", { TestHttpsServer::ok (onlineCatalogue) } },
                     { "/fw/zelvix_v1.06.bin", { newestServed ? fileAnswer (newest) : TestHttpsServer::status (404) } },
                     { "/fw/zelvix_v1.05.bin", { fileAnswer (older) } } };
        }

        // Connect, Erase and Activate on the simulated Zelvix, then Select Version.
        void runToSelectVersion (TestHttpsServer& server)
        {
            // The port is known only once the server has started, so the address is handed over
            // here, before the wizard is made.
            wizards.serverBase = server.baseAddress();
            plugZelvix();
            makeWizard (true);
            click (0);
            click (1);
            click (2);
            // A failed ASSERT leaves only this helper: Select Version is then not pressed, but the
            // calling test goes on to its own checks.
            ASSERT_EQ (wizard->getStep(), 2);
            // The tests look at the outcome straight after this click without waiting, so they
            // rely on the choosers and the download being finished when it returns.
            click (3);
        }

        juce::File newest, older;
    };

    TEST_F (WizardOnline, TheNewestReleaseIsDownloadedAndWritten)
    {
        TestHttpsServer server (routes());
        ASSERT_TRUE (server.isRunning());
        runToSelectVersion (server);

        // Two choosers come up in the steps before Select Version, so the version chooser is the
        // third, at index 2.
        ASSERT_EQ (dialogs.choosers.size(), 3u);
        EXPECT_EQ (dialogs.choosers[2].title, "Firmware Version");
        EXPECT_EQ (dialogs.choosers[2].items, juce::StringArray ({ "Zelvix V1.06", "Zelvix V1.05" }));
        EXPECT_EQ (dialogs.choosers[2].preselected, "Zelvix V1.06");
        EXPECT_TRUE (dialogs.fileChooserTitles.isEmpty());
        EXPECT_EQ (wizard->getCatalogue().getNumChildren(), 2);
        // The step moves from 2 to 3 only when an image has been loaded; the failed and cancelled
        // cases below stay at 2.
        EXPECT_EQ (wizard->getStep(), 3);
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 2500u);
        EXPECT_TRUE (server.requests().contains ("GET /fw/zelvix_v1.06.bin 200")) << server.requests().joinIntoString (", ");
        EXPECT_EQ (wizard->getImageLabel().getText(), "Loaded: zelvix_v1.06.bin (2,500 bytes)");

        // Up to here the image is only held by the session's handler. This click writes it to the
        // simulated device, which the next check reads back.
        click (4);
        EXPECT_TRUE (deviceHolds (newest));
        EXPECT_EQ (wizard->getImageLabel().getText(), "Written: version 1.06, zelvix_v1.06.bin (2,500 bytes)")
            << "the line stays after the wizard is back at its start";
        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade Success");
        EXPECT_EQ (wizard->getStep(), -1);
        // One digit stands for each of the five buttons, 1 for enabled: back at the start, a
        // single button can be pressed.
        EXPECT_EQ (enabledButtons(), "10000");
    }

    TEST_F (WizardOnline, AnOlderReleaseCanBeChosen)
    {
        TestHttpsServer server (routes());
        ASSERT_TRUE (server.isRunning());
        // The answers are used in turn: OK for the two earlier choosers, then the version that is
        // not preselected. A wizard that ignored the choice would write the 2,500-byte image and
        // fail the last check.
        dialogs.chooserAnswers = { pressOk, pressOk, choose ("Zelvix V1.05") };
        runToSelectVersion (server);
        click (4);
        EXPECT_TRUE (deviceHolds (older));
    }

    TEST_F (WizardOnline, AFailedDownloadIsReportedAndNothingIsLoaded)
    {
        // No chooser answers are set, so the preselected version 1.06 is taken, and its file is
        // the one answered with 404.
        TestHttpsServer server (routes (false));
        ASSERT_TRUE (server.isRunning());
        runToSelectVersion (server);

        ASSERT_EQ (dialogs.boxes.size(), 1u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Download");
        EXPECT_EQ (dialogs.boxes[0].text, "Could not download firmware file");
        EXPECT_EQ (wizard->getStep(), 2);
        EXPECT_EQ (wizard->getSession().handler().getImageSize(), 0u);

        // The end of the download's busy mark enables every button, and nothing narrows them.
        EXPECT_EQ (enabledButtons(), "11111");
    }

    TEST_F (WizardOnline, CancellingTheVersionChooserLoadsNothing)
    {
        TestHttpsServer server (routes());
        ASSERT_TRUE (server.isRunning());
        dialogs.chooserAnswers = { pressOk, pressOk, pressCancel };
        runToSelectVersion (server);
        EXPECT_EQ (wizard->getStep(), 2);
        EXPECT_TRUE (dialogs.fileChooserTitles.isEmpty());
        // The catalogue's own request does not trip this check, because "/firmware.xml" does not
        // contain "/fw/".
        EXPECT_FALSE (server.requests().joinIntoString (" ").contains ("/fw/"));
    }

    TEST_F (WizardOnline, ACatalogueWithoutTheProductLeadsToTheFileChooser)
    {
        // Only product 26 is listed, so there is no release to offer for the plugged-in Zelvix.
        // The version chooser is left out, which keeps the count at two, and a local file is asked
        // for instead.
        TestHttpsServer server ({ { "/firmware.xml", { TestHttpsServer::ok ("<firmwares><fw pid=\"26\" name=\"Pivra\" version=\"2\" fw=\"p.bin\"/></firmwares>") } } });
        ASSERT_TRUE (server.isRunning());
        // Set before the run, because the file chooser opens and is answered during the Select
        // Version click.
        dialogs.defaultFile = writeImage (900);
        runToSelectVersion (server);

        EXPECT_EQ (dialogs.choosers.size(), 2u);
        EXPECT_EQ (dialogs.fileChooserTitles, juce::StringArray ("Choose The Firmware File|*.bin"));
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizard->getStep(), 3);
    }

    TEST_F (WizardOnline, AutomaticModeRunsTheWholeUpgradeFromConnect)
    {
        TestHttpsServer server (routes());
        ASSERT_TRUE (server.isRunning());
        wizards.serverBase = server.baseAddress();
        plugZelvix();
        makeWizard (true);
        // The key goes to the wizard itself, so it follows makeWizard(), and it must come before
        // Connect for that one click to run every step.
        wizard->keyPressed (juce::KeyPress ('a'));
        click (0);

        EXPECT_TRUE (deviceHolds (newest));
        // The run by hand ends with a success box; here there is none, and the count of completed
        // upgrades shows the success instead.
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizards.modes.completedUpgrades, 1);
        EXPECT_EQ (wizard->getStep(), -1);
    }
}

namespace
{
    // Releases that publish their file's SHA-256: only an image that matches it reaches the device.
    class WizardVerifiedOnline : public WizardOnline
    {
    protected:
        // Replaces only the catalogue, which now lists version 1.06 alone with the given digest.
        // The image routes stay, so a refusal comes from the digest and not from a missing file.
        TestHttpsServer::Routes routesPublishing (const juce::String& digest)
        {
            auto r = routes();
            // A new list moved in, not assigned over the old one element by element: JUCE's
            // MemoryBlock assignment copies from a null pointer when the source is empty.
            r["/firmware.xml"] = std::vector<TestHttpsServer::Answer> { TestHttpsServer::ok ("<firmwares><fw pid=\"179\" name=\"Zelvix\" version=\"1.06\" "
                                                        "fw=\"fw/zelvix_v1.06.bin\" sha256=\"" + digest + "\"/></firmwares>") };
            return r;
        }

        // Call it after runToSelectVersion(). The boxes are counted before Upgrade is pressed, so
        // the count covers the download alone.
        void expectRefused (TestHttpsServer& server)
        {
            ASSERT_EQ (dialogs.boxes.size(), 1u);
            EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (dialogs.boxes[0].title, "Firmware Download");
            EXPECT_EQ (dialogs.boxes[0].text, juce::String (firmwareDigestMismatch));
            EXPECT_EQ (wizard->getStep(), 2);
            EXPECT_EQ (wizard->getSession().handler().getImageSize(), 0u);

            // Upgrade pressed all the same: the device is never written.
            click (4);
            EXPECT_FALSE (deviceHolds (newest));
            // The check above shows only that the device does not hold this one image; an empty
            // store shows that no other or partial image was written either.
            EXPECT_TRUE (upgradeMode->bootLoader().storedImage().empty());
            juce::ignoreUnused (server);
        }
    };

    TEST_F (WizardVerifiedOnline, AMatchingDigestIsUploaded)
    {
        // The digest is listed in upper case and must still count as a match.
        TestHttpsServer server (routesPublishing (firmwareDigestOf (newest).toUpperCase()));
        ASSERT_TRUE (server.isRunning());
        runToSelectVersion (server);
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizard->getStep(), 3);

        click (4);
        EXPECT_TRUE (deviceHolds (newest));
    }

    TEST_F (WizardVerifiedOnline, AWrongDigestSendsNothingAndShowsTheBox)
    {
        // The digest of the older image: the server sends another file than it lists.
        TestHttpsServer server (routesPublishing (firmwareDigestOf (older)));
        ASSERT_TRUE (server.isRunning());
        runToSelectVersion (server);
        // The file is fetched in full with status 200 before it is refused, since a well-formed
        // digest can be compared only with the bytes received.
        EXPECT_TRUE (server.requests().contains ("GET /fw/zelvix_v1.06.bin 200"));
        expectRefused (server);
    }

    TEST_F (WizardVerifiedOnline, AMalformedDigestIsTreatedAsWrong)
    {
        // A SHA-256 digest has 64 hex digits. With one dropped, the 63 left can match no file, so
        // the wizard can refuse without downloading anything.
        TestHttpsServer server (routesPublishing (firmwareDigestOf (newest).dropLastCharacters (1)));
        ASSERT_TRUE (server.isRunning());
        runToSelectVersion (server);
        EXPECT_FALSE (server.requests().joinIntoString (" ").contains ("/fw/")) << "refused before any request";
        expectRefused (server);
    }
}
