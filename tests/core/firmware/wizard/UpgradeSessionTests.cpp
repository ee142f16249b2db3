// The upgrade session that the wizard's steps and `mapora upgrade` share, without a window.
#include "firmware/wizard/UpgradeSession.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include "simulator/SimulatedUpgradeMode.h"
#include "simulator/SimulatedZelvix.h"
#include "support/FirmwareTestSupport.h"
#include <sys/stat.h>

using namespace tarvik;

namespace
{
    class UpgradeSessionTest : public firmwaretest::VirtualPortsTest
    {
    protected:
        UpgradeTiming quickTiming() const
        {
            UpgradeTiming t;
            t.upload = settledTiming();
            t.upgradeMode.settleMs = 0;
            t.upgradeMode.beforeAttemptMs = 0;
            t.upgradeMode.pauseMs = 0;
            t.upgradeMode.checkMs = 100;   // the device switches on its own thread: see UpgradeModeTests
            return t;
        }

        UpgradeOwner silent;
    };

    TEST_F (UpgradeSessionTest, ConnectRecognisesTheProductOrSaysWhyNot)
    {
        UpgradeSession session (silent, ProductId (179));
        EXPECT_TRUE (session.connect ("Tarvik Zelvix MIDI").wasOk());
        EXPECT_EQ (session.getProduct(), ProductId (179));
        EXPECT_EQ (session.getDevicePort(), "Tarvik Zelvix MIDI");

        EXPECT_EQ (session.connect ("Some Synth").getErrorMessage(), upgradetext::notUpgradable);
        EXPECT_EQ (session.getProduct(), ProductId());
        EXPECT_EQ (session.connect ("Tarvik firmware upgrade").getErrorMessage(), upgradetext::alreadyInUpgradeMode);
        // As a whole word only.
        EXPECT_EQ (session.connect ("Tarvik firmware upgrades").getErrorMessage(), upgradetext::notUpgradable);

        // Accepting any device takes an unknown one for the product the session was made for.
        UpgradeSession anyDevice (silent, ProductId (94));
        EXPECT_TRUE (anyDevice.connect ("USB Audio Device", true).wasOk());
        EXPECT_EQ (anyDevice.getProduct(), ProductId (94));
        EXPECT_TRUE (anyDevice.connect ("Pivra MIDI", true).wasOk());
        EXPECT_EQ (anyDevice.getProduct(), ProductId (26));
    }

    TEST_F (UpgradeSessionTest, PortListsDropDuplicatesEmptyNamesAndSystemPorts)
    {
        const auto silentPort = [] (const juce::MidiMessage&) {};
        for (auto name : { "A", "", "Microsoft GS Wavetable Synth", "A", "Tarvik firmware upgrade", "B" })
        {
            ports->addInputPort (name);
            ports->addOutputPort (name, silentPort);
        }

        EXPECT_EQ (portnames::deviceInputs (false), juce::StringArray ({ "A", "B" }));
        EXPECT_EQ (portnames::deviceInputs (true), juce::StringArray ({ "A", "Tarvik firmware upgrade", "B" }));
        EXPECT_EQ (portnames::chooserOutputs(), juce::StringArray ({ "A", "Tarvik firmware upgrade", "B" }));
    }

    TEST_F (UpgradeSessionTest, ChooserRules)
    {
        EXPECT_EQ (portnames::preselectedIndex ({ "A", "Tarvik firmware upgrade", "B" }, upgradePortName), 1);
        EXPECT_EQ (portnames::preselectedIndex ({ "Tarvik firmware upgrade", "Tarvik firmware upgrade" }, upgradePortName), -1);
        EXPECT_EQ (portnames::preselectedIndex ({ "A" }, upgradePortName), -1);

        EXPECT_TRUE (portnames::chooserAccepts ("Zelvix", {}));
        EXPECT_TRUE (portnames::chooserAccepts ("", {}));
        EXPECT_FALSE (portnames::chooserAccepts ("Microsoft GS Wavetable Synth", {}));
        EXPECT_TRUE (portnames::chooserAccepts ("Tarvik firmware upgrade 2", upgradePortName));
        EXPECT_FALSE (portnames::chooserAccepts ("tarvik firmware upgrade", upgradePortName));
    }

    TEST_F (UpgradeSessionTest, ActivateRefusesOtherPortsAndReportsOnesThatDoNotOpen)
    {
        ports->addOutputPort ("Zelvix MIDI", [] (const juce::MidiMessage&) {});
        ports->addOutputPort ("Tarvik firmware upgrade", [] (const juce::MidiMessage&) {});
        UpgradeSession session (silent, ProductId (179));

        EXPECT_EQ (session.activate ("Zelvix MIDI").getErrorMessage(), upgradetext::selectUpgradeUnit);
        EXPECT_FALSE (session.hasHandler());
        EXPECT_EQ (session.activate ("Tarvik firmware upgrade").getErrorMessage(),
                   "Could not open the selected MIDI input device: Tarvik firmware upgrade");
        EXPECT_EQ (session.getUpgradePort(), "Tarvik firmware upgrade");

        // Accepting any name still needs both ports.
        EXPECT_EQ (session.activate ("Zelvix MIDI", true).getErrorMessage(),
                   "Could not open the selected MIDI input device: Zelvix MIDI");
        session.forgetPorts();
        EXPECT_TRUE (session.getUpgradePort().isEmpty());
    }

    TEST_F (UpgradeSessionTest, LocalFilesMustBeReadableRegularFilesThatFitTheProduct)
    {
        UpgradeSession session (silent, ProductId (179));
        session.connect ("Zelvix MIDI");

        EXPECT_EQ (session.loadFirmwareFile (writeImage (makeImage (1000), "orvane_j_v1.bin")).getErrorMessage(),
                   upgradetext::firmwareFileRefused (ProductId (179), "orvane_j_v1.bin"));
        EXPECT_TRUE (session.loadFirmwareFile (folder.getChildFile ("zelvix_missing.bin")).getErrorMessage()
                         .startsWith ("Cannot read the firmware file "));

       #if ! JUCE_WINDOWS   // FIFOs are made with a POSIX call
        const auto fifo = folder.getChildFile ("zelvix_fifo.bin");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        EXPECT_TRUE (session.loadFirmwareFile (fifo).failed());
        EXPECT_EQ (session.handler().getImageSize(), 0u);
        EXPECT_EQ (session.checkImage().getErrorMessage(), upgradetext::firmwareError);
       #endif

        EXPECT_TRUE (session.loadFirmwareFile (writeImage (makeImage (1000), "ZELVIX_V1.05.BIN")).wasOk());
        EXPECT_EQ (session.handler().getImageSize(), 1000u);
        EXPECT_TRUE (session.checkImage().wasOk());
    }

    TEST_F (UpgradeSessionTest, ALocalFileOfASizeNoImageHasIsRefusedWithItsSizeAndTheSizesAllowed)
    {
        UpgradeSession session (silent, ProductId (179));
        session.connect ("Zelvix MIDI");
        const auto good = writeImage (makeImage (1000), "zelvix_good.bin");
        const juce::String allowed = "a firmware image holds 512 to 63,487 bytes.";

        struct Case { size_t size; const char* found; };
        const Case refused[] {
            { 0, "0 bytes" }, { 1, "1 byte" }, { 100, "100 bytes" }, { 511, "511 bytes" }, { 63488, "63,488 bytes" }, { 1200000, "1,200,000 bytes" },
        };

        for (const auto& c : refused)
        {
            SCOPED_TRACE (c.found);
            ASSERT_TRUE (session.loadFirmwareFile (good).wasOk());

            auto file = folder.getChildFile ("zelvix_small.bin");

            if (c.size == 0)
                ASSERT_TRUE (file.deleteFile() && file.create().wasOk());   // JUCE writes no empty file
            else
                file = writeImage (makeImage (c.size), file.getFileName());

            const auto result = session.loadFirmwareFile (file);
            EXPECT_EQ (result.getFailure().kind, UpgradeFailureKind::fileRefused);
            EXPECT_EQ (result.getErrorMessage(), juce::String (upgradetext::firmwareError) + "\nThe file holds " + c.found + "; " + allowed);

            // The image chosen before stays.
            EXPECT_EQ (session.handler().getImageSize(), 1000u);
            EXPECT_EQ (session.handler().getFirmwareFile(), good);
        }

        for (size_t size : { 512u, 63487u })
        {
            EXPECT_TRUE (session.loadFirmwareFile (writeImage (makeImage (size), "zelvix_edge.bin")).wasOk()) << size;
            EXPECT_EQ (session.handler().getImageSize(), (juce::uint32) size);
            EXPECT_TRUE (session.checkImage().wasOk());
        }
    }

    TEST_F (UpgradeSessionTest, TheHandlerKeepsTheProductItWasMadeWith)
    {
        UpgradeSession session (silent, ProductId (179));
        session.connect ("Pivra MIDI");
        EXPECT_EQ (session.handler().getProductId(), ProductId (26));
        session.connect ("Zelvix MIDI");
        EXPECT_EQ (session.handler().getProductId(), ProductId (26));
    }

    TEST_F (UpgradeSessionTest, AWholeUpgradeOfTheSimulatedZelvix)
    {
        simulator::SimulatedZelvix device (*ports, 179, "Zelvix MIDI");
        simulator::SimulatedUpgradeMode upgradeMode (device, 20);
        firmwaretest::RecordingOwner owner;
        UpgradeSession session (owner, ProductId(), quickTiming());

        ASSERT_TRUE (session.connect ("Zelvix MIDI").wasOk());
        const auto image = makeImage (1500);
        ASSERT_TRUE (session.loadFirmwareFile (writeImage (image)).wasOk());
        ASSERT_TRUE (session.enterUpgradeMode());

        const auto port = UpgradeSession::firstUpgradePort();
        EXPECT_EQ (port, "Tarvik firmware upgrade");
        ASSERT_TRUE (session.activate (port).wasOk());
        ASSERT_TRUE (session.upload().wasOk());
        EXPECT_FALSE (session.handler().areDevicesOpen());

        const auto flash = upgradeMode.bootLoader().storedImage();
        ASSERT_EQ (flash.size(), 1536u);
        EXPECT_EQ (0, std::memcmp (flash.data(), image.getData(), image.getSize()));
        EXPECT_TRUE (owner.statusTexts.contains ("Installing..."));
    }
}
