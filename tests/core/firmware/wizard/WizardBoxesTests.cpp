// The upgrade's failures as typed values and the wizard's box for each kind: the session's
// failures carry their kinds, and each kind has its title and icon whatever its text says.
#include "firmware/catalogue/FirmwareDigest.h"
#include "firmware/wizard/UpgradeSession.h"
#include "firmware/wizard/WizardBoxes.h"
#include "support/FirmwareTestSupport.h"

using namespace tarvik;

namespace
{
    using K = UpgradeFailureKind;

    // The loop tries the eight kinds below with two texts each, sixteen comparisons in all. Each
    // compares a whole WizardBox, so icon and title must follow the kind while the text comes
    // through unchanged: deviceNotUpgradable with "Could not write new firmware" still gives the
    // information icon and "Firmware Upgrade".
    TEST (WizardBoxes, EachFailureKindHasItsBox)
    {
        struct Case { K kind; BoxIcon icon; const char* title; };
        // The loop checks only the kinds listed, so a new kind needs its own row. The first two
        // rows share icon and title; only the text tells their boxes apart.
        const Case cases[] = {
            { K::deviceNotUpgradable,  BoxIcon::information, "Firmware Upgrade" },
            { K::deviceInUpgradeMode,  BoxIcon::information, "Firmware Upgrade" },
            { K::notAnUpgradePort,     BoxIcon::warning,     "Step 3" },
            { K::upgradePortNotOpened, BoxIcon::information, "Midi Device" },
            { K::downloadFailed,       BoxIcon::warning,     "Firmware Download" },
            { K::fileRefused,          BoxIcon::warning,     "Load File" },
            { K::uploadFailed,         BoxIcon::warning,     "Firmware Upgrade Error" },
            { K::targetNotFound,       BoxIcon::none,        "" },
        };

        // The kind chooses the box, never the text: a text that reads like another kind's
        // changes nothing.
        for (const auto& c : cases)
            for (const juce::String text : { "Could not write new firmware", upgradetext::selectUpgradeUnit })
                EXPECT_EQ (wizardBoxFor ({ c.kind, text }), (WizardBox { c.icon, c.title, text })) << (int) c.kind;

        // Success has no failure kind, so its box is checked outside the table.
        EXPECT_EQ (upgradeSucceededBox(), (WizardBox { BoxIcon::information, "Firmware Upgrade Success",
                                                       "Your firmware has been upgraded!" }));
    }

    TEST (WizardBoxes, AResultReadsAsJucesWithItsKind)
    {
        const auto ok = UpgradeResult::ok();
        EXPECT_TRUE (ok.wasOk());
        EXPECT_FALSE (ok.failed());
        // A juce::Result holds only a message, so converting to one drops the kind.
        EXPECT_TRUE (ok.toResult().wasOk());

        const auto failed = UpgradeResult::fail (K::uploadFailed, "Firmware Error!");
        EXPECT_TRUE (failed.failed());
        EXPECT_EQ (failed.getFailure().kind, K::uploadFailed);
        EXPECT_EQ (failed.getErrorMessage(), "Firmware Error!");
        EXPECT_EQ (failed.toResult().getErrorMessage(), "Firmware Error!");

        // The kind passed along applies only to a failure: an ok result stays ok even with
        // fileRefused beside it.
        EXPECT_TRUE (UpgradeResult::from (juce::Result::ok(), K::fileRefused).wasOk());
        const auto converted = UpgradeResult::from (juce::Result::fail ("Not the matching firmware!"), K::fileRefused);
        EXPECT_EQ (converted.getFailure().kind, K::fileRefused);
        EXPECT_EQ (converted.getErrorMessage(), "Not the matching firmware!");
    }

    // The session's failures, each shown in the box the wizard has always shown for it.
    class SessionFailureBoxes : public firmwaretest::VirtualPortsTest
    {
    protected:
        // Declared before the session, which is constructed from it: members are built in this
        // order and destroyed in reverse.
        UpgradeOwner silent;
        UpgradeSession session { silent, ProductId (179) };
    };

    TEST_F (SessionFailureBoxes, ConnectTellsAnUnknownDeviceFromOneInUpgradeMode)
    {
        EXPECT_EQ (wizardBoxFor (session.connect ("Some Synth").getFailure()),
                   (WizardBox { BoxIcon::information, "Firmware Upgrade",
                                "This device is not able to be upgraded by this software." }));
        // Both failures of connect share an icon and title, so the kind is checked by itself. The
        // repeated calls also show that a failed connect leaves the session able to answer the
        // same way again.
        EXPECT_EQ (session.connect ("Some Synth").getFailure().kind, K::deviceNotUpgradable);

        EXPECT_EQ (session.connect ("Tarvik firmware upgrade").getFailure().kind, K::deviceInUpgradeMode);
        EXPECT_EQ (wizardBoxFor (session.connect ("Tarvik firmware upgrade").getFailure()).text,
                   "It looks like your device is already in firmware upgrade mode. \n"
                   "Please turn off and turn on the device and try again.");
    }

    TEST_F (SessionFailureBoxes, ActivateTellsAWrongPortFromOneThatWillNotOpen)
    {
        // The callback ignores what is sent; the port exists only so that its name can be found
        // among the outputs.
        ports->addOutputPort ("Tarvik firmware upgrade", [] (const juce::MidiMessage&) {});

        // The test adds no port called "Zelvix MIDI", yet the failure is the wrong-port one and
        // not the one for a port that will not open: the name is judged first.
        EXPECT_EQ (wizardBoxFor (session.activate ("Zelvix MIDI").getFailure()),
                   (WizardBox { BoxIcon::warning, "Step 3", "Please select the unit \"Tarvik firmware upgrade\"" }));

        // An output with no input behind it does not open as a pair.
        EXPECT_EQ (wizardBoxFor (session.activate ("Tarvik firmware upgrade").getFailure()),
                   (WizardBox { BoxIcon::information, "Midi Device",
                                "Could not open the selected MIDI input device: Tarvik firmware upgrade" }));
    }

    TEST_F (SessionFailureBoxes, ARefusedFileAndAFailedUploadHaveTheirBoxes)
    {
        session.connect ("Tarvik Zelvix MIDI");
        // The wizard's step tests load images of 700 and 1500 bytes, so it is the name, not the
        // 1000 bytes, that gets this file refused for product 179.
        const auto refused = session.loadFirmwareFile (writeImage (makeImage (1000), "orvane_j_v1.bin"));
        EXPECT_EQ (wizardBoxFor (refused.getFailure()),
                   (WizardBox { BoxIcon::warning, "Load File", upgradetext::firmwareFileRefused (ProductId (179), "orvane_j_v1.bin") }));
        // The check above builds its expected text with the same helper, so only this literal pins
        // the opening words.
        EXPECT_TRUE (refused.getFailure().text.startsWith ("Not the matching firmware!\n"));
        // This name fits the product but the file is never written: a missing file counts as
        // refused too.
        EXPECT_EQ (session.loadFirmwareFile (folder.getChildFile ("zelvix_missing.bin")).getFailure().kind, K::fileRefused);

        // Neither file was loaded and activate was not called, so image and port are both lacking;
        // the port is what gets reported.
        EXPECT_EQ (wizardBoxFor (session.upload().getFailure()),
                   (WizardBox { BoxIcon::warning, "Firmware Upgrade Error", "No MIDI input device is open" }));
    }

    TEST_F (SessionFailureBoxes, AReleaseWithAMalformedDigestFailsAsADownload)
    {
        // The pid matches the session's product, which leaves the sha256 attribute as the fault
        // under test.
        auto release = juce::ValueTree::fromXml ("<firmware pid=\"179\" name=\"Zelvix\" version=\"1.05\" "
                                                 "fw=\"fw/zelvix_v1.05.bin\" sha256=\"not-a-digest\"/>");
        const auto downloaded = session.downloadRelease (release, "https://127.0.0.1:1/");
        EXPECT_EQ (downloaded.getFailure().kind, K::downloadFailed);
        // The text is the digest's, not a connection error's, so a malformed digest is reported
        // like one that does not match rather than being taken as absent.
        EXPECT_EQ (wizardBoxFor (downloaded.getFailure()),
                   (WizardBox { BoxIcon::warning, "Firmware Download", firmwareDigestMismatch }));
    }
}
