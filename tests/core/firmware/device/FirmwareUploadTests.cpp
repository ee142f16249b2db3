#include "firmware/device/MidiInputHandler.h"
#include "firmware/device/UpgradeMode.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include "support/FirmwareTestSupport.h"

using namespace tarvik;
using simulator::SimulatedUpgradeDevice;

namespace
{
class FirmwareUpload : public firmwaretest::VirtualPortsTest
{
protected:
    void SetUp() override
    {
        VirtualPortsTest::SetUp();
        device = std::make_unique<SimulatedUpgradeDevice> (*ports, ProductId (179));
        handler = std::make_unique<MidiInputHandler> (owner, ProductId (179), settledTiming());
        handler->openDevices (upgradePortName);
        ASSERT_TRUE (handler->areDevicesOpen());
    }

    void TearDown() override
    {
        handler.reset();
        device.reset();
        VirtualPortsTest::TearDown();
    }

    juce::Result uploadImageOfSize (size_t size)
    {
        image = makeImage (size, (juce::int64) size);
        handler->loadFirmwareFile (writeImage (image));
        return handler->uploadFirmware();
    }

    // The file's bytes followed by erased flash up to the end of the last block.
    std::vector<juce::uint8> expectedFlash() const
    {
        const auto* bytes = static_cast<const juce::uint8*> (image.getData());
        std::vector<juce::uint8> flash (bytes, bytes + image.getSize());
        flash.resize ((image.getSize() + 511) / 512 * 512, 0xFF);
        return flash;
    }

    firmwaretest::RecordingOwner owner;
    std::unique_ptr<SimulatedUpgradeDevice> device;
    std::unique_ptr<MidiInputHandler> handler;
    juce::MemoryBlock image;
};

TEST_F (FirmwareUpload, ImagesOfValidSizesArriveWholeInTheDevice)
{
    for (size_t size : { 512u, 513u, 41234u, 63487u })
    {
        SCOPED_TRACE ("image of " + std::to_string (size) + " bytes");
        owner = {};

        const auto result = uploadImageOfSize (size);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (device->storedImage(), expectedFlash());
        EXPECT_EQ (device->framesRejected(), 0);

        const auto blocks = (int) ((size + 511) / 512);
        std::vector<int> numbers (blocks);
        std::iota (numbers.begin(), numbers.end(), 0);
        EXPECT_EQ (device->blockNumbersReceived(), numbers);

        EXPECT_EQ (owner.statusTexts, juce::StringArray ({ "Connecting...", "Erasing...", "Installing...", "Resetting..." }));

        const auto total = (juce::uint32) size + 3;
        ASSERT_EQ (owner.progress.size(), (size_t) blocks + 3);
        EXPECT_EQ (owner.progress[0], std::make_pair (0u, total));
        EXPECT_EQ (owner.progress[1], std::make_pair (1u, total));
        EXPECT_EQ (owner.progress[2], std::make_pair (2u, total));
        EXPECT_EQ (owner.progress.back(), std::make_pair ((juce::uint32) size, total));
    }
}

// On Windows 10 and later (Wine reports Windows 10, so the Windows build's test run takes this
// path) every frame start marker and byte message is a pacing step, with a pause after every
// second step across the whole upload; elsewhere there is no pause. Connect, erase and reset
// are 18 steps each, a data block 532.
TEST_F (FirmwareUpload, MessagesArePacedOnlyWhereTheSystemNeedsIt)
{
    const bool paced = pacesUploadMessages (juce::SystemStats::getOperatingSystemType());
    const auto result = uploadImageOfSize (1300);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (device->storedImage(), expectedFlash());
    EXPECT_EQ (handler->getPacingPauses(), paced ? (3 * 18 + 3 * 532) / 2 : 0)
        << juce::SystemStats::getOperatingSystemName();
}

TEST_F (FirmwareUpload, ImagesOutsideTheValidSizesAreRefusedBeforeAnythingIsSent)
{
    EXPECT_EQ (handler->uploadFirmware().getErrorMessage(), "Firmware Error!");   // nothing loaded

    for (size_t size : { 0u, 511u, 63488u, 200000u })
        EXPECT_EQ (uploadImageOfSize (size).getErrorMessage(), "Firmware Error!") << size << " bytes";

    handler->loadFirmwareFile (folder.getChildFile ("missing.bin"));
    EXPECT_EQ (handler->uploadFirmware().getErrorMessage(), "Firmware Error!");

    handler->loadFirmwareFile (folder);   // a folder cannot be read as an image
    EXPECT_EQ (handler->uploadFirmware().getErrorMessage(), "Firmware Error!");

    EXPECT_EQ (device->connectsReceived(), 0);
    EXPECT_TRUE (owner.statusTexts.isEmpty());
}

TEST_F (FirmwareUpload, LoadingAFileReplacesTheImageAndNeverKeepsAnOversizedOne)
{
    const auto good = writeImage (makeImage (1000), "zelvix_a.bin");
    handler->loadFirmwareFile (good);
    EXPECT_EQ (handler->getImageSize(), 1000u);
    EXPECT_EQ (handler->getFirmwareFile(), good);

    handler->loadFirmwareFile (writeImage (makeImage (63488), "zelvix_b.bin"));
    EXPECT_EQ (handler->getImageSize(), 0u);

    handler->loadFirmwareFile (good);
    handler->loadFirmwareFile (folder.getChildFile ("missing.bin"));
    EXPECT_EQ (handler->getImageSize(), 0u);
    EXPECT_EQ (handler->getFirmwareFile(), folder.getChildFile ("missing.bin"));
}

TEST_F (FirmwareUpload, PortsMustBeOpenFirst)
{
    handler->loadFirmwareFile (writeImage (makeImage (1024)));
    handler->closeDevices();
    EXPECT_FALSE (handler->areDevicesOpen());
    EXPECT_EQ (handler->uploadFirmware().getErrorMessage(), "No MIDI input device is open");

    // Names are compared exactly, case included.
    handler->openDevices ("tarvik firmware upgrade");
    EXPECT_FALSE (handler->areDevicesOpen());

    // A device that offers only an input to the program.
    ports->addInputPort ("Half Device");
    handler->openDevices ("Half Device");
    EXPECT_FALSE (handler->areDevicesOpen());
    EXPECT_EQ (handler->uploadFirmware().getErrorMessage(), "No MIDI output device is open");
}

struct SilentStepCase
{
    const char* what;
    SimulatedUpgradeDevice::Faults faults;
    const char* expected;
};

SimulatedUpgradeDevice::Faults faultsWith (std::function<void (SimulatedUpgradeDevice::Faults&)> set)
{
    SimulatedUpgradeDevice::Faults f;
    set (f);
    return f;
}

TEST_F (FirmwareUpload, EachMissingAnswerEndsWithItsText)
{
    const SilentStepCase cases[] = {
        { "no answer to connect", faultsWith ([] (auto& f) { f.ignoreConnect = true; }), "Could not connect to hardware" },
        { "no answer to erase", faultsWith ([] (auto& f) { f.ignoreErase = true; }), "Could not erase existing firmware" },
        { "no answer to the first block", faultsWith ([] (auto& f) { f.ignoreBlock = 0; }), "Could not write new firmware" },
        { "no answer to the third block", faultsWith ([] (auto& f) { f.ignoreBlock = 2; }), "Could not write new firmware" },
        { "a block damaged on the way", faultsWith ([] (auto& f) { f.damageBlock = 1; }), "Could not write new firmware" },
        { "device gone in mid-upload", faultsWith ([] (auto& f) { f.vanishAtBlock = 2; }), "Could not write new firmware" },
        { "power-cycle reply to reset", faultsWith ([] (auto& f) { f.powerCycleOnReset = true; }),
          "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, then turn back on for changes to take effect" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        device = std::make_unique<SimulatedUpgradeDevice> (*ports, ProductId (179));
        device->setFaults (c.faults);
        handler->openDevices (upgradePortName);

        EXPECT_EQ (uploadImageOfSize (2000).getErrorMessage(), juce::String (c.expected));

        // Every failure leaves the reply flags clear.
        EXPECT_TRUE (handler->getReplyFlags() == MidiInputHandler::ReplyFlags());
    }
}

TEST_F (FirmwareUpload, ASilentResetStillSucceeds)
{
    device->setFaults (faultsWith ([] (auto& f) { f.ignoreReset = true; }));
    EXPECT_TRUE (uploadImageOfSize (1500).wasOk());
    EXPECT_EQ (device->resetsReceived(), 1);
    EXPECT_EQ (device->storedImage(), expectedFlash());
}

TEST_F (FirmwareUpload, ASecondUploadStartsAgainAtBlockZero)
{
    ASSERT_TRUE (uploadImageOfSize (1500).wasOk());
    ASSERT_TRUE (uploadImageOfSize (1100).wasOk());
    EXPECT_EQ (device->blockNumbersReceived(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (device->storedImage(), expectedFlash());
    EXPECT_EQ (device->erasesReceived(), 2);
}

TEST_F (FirmwareUpload, RealPollTimingAgainstADeviceThatAnswersAtOnce)
{
    // The protocol's own 33 ms polls and 180-poll limits, no settling.
    handler = std::make_unique<MidiInputHandler> (owner, ProductId (179));
    handler->openDevices (upgradePortName);
    EXPECT_TRUE (uploadImageOfSize (1024).wasOk());
    EXPECT_EQ (device->storedImage(), expectedFlash());
}

TEST_F (FirmwareUpload, AnAnswerArrivingWhileTheBlockIsStillBeingSentCounts)
{
    device->setAnswersBeforeSendReturns (true);
    const auto result = uploadImageOfSize (1600);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (device->storedImage(), expectedFlash());
}

TEST_F (FirmwareUpload, RepliesSetTheirFlags)
{
    enum class Sets { nothing, connect, erase, block, reset, powerCycle };
    struct ReplyCase { const char* what; juce::MidiMessage message; Sets sets; };

    const ReplyCase cases[] = {
        { "connect", juce::MidiMessage (0x9F, 127, 1), Sets::connect },
        { "erase", juce::MidiMessage (0x9F, 0, 64), Sets::erase },
        { "block", juce::MidiMessage (0x9F, 1, 0), Sets::block },
        { "reset", juce::MidiMessage (0x9F, 2, 126), Sets::reset },
        { "velocity 127 on note 127", juce::MidiMessage (0x9F, 127, 127), Sets::powerCycle },
        { "velocity 127 on note 1", juce::MidiMessage (0x9F, 1, 127), Sets::powerCycle },
        { "another note", juce::MidiMessage (0x9F, 3, 64), Sets::nothing },
        { "another channel", juce::MidiMessage (0x9E, 127, 64), Sets::nothing },
        { "note off", juce::MidiMessage (0x8F, 127, 64), Sets::nothing },
        { "controller", juce::MidiMessage (0xBF, 1, 64), Sets::nothing },
        { "system exclusive", juce::MidiMessage::createSysExMessage ("\x7f\x01", 2), Sets::nothing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiInputHandler::ReplyFlags expected;
        expected.connectAck = c.sets == Sets::connect;
        expected.eraseAck = c.sets == Sets::erase;
        expected.resetAck = c.sets == Sets::reset;
        expected.powerCycleReply = c.sets == Sets::powerCycle;

        // A block reply is counted; with no block sent, it belongs to none.
        expected.blockAcks = c.sets == Sets::block ? 1 : 0;
        expected.unplacedBlockAck = c.sets == Sets::block;

        handler->clearReplyFlags();
        handler->handleIncomingMidiMessage (nullptr, c.message);
        EXPECT_TRUE (handler->getReplyFlags() == expected);
    }
}

TEST (FirmwareUploadPacing, OnlyWindows10AndLaterPace)
{
    using OS = juce::SystemStats;
    EXPECT_TRUE (pacesUploadMessages (OS::Windows10));
    EXPECT_TRUE (pacesUploadMessages (OS::Windows11));
    EXPECT_FALSE (pacesUploadMessages (OS::Windows8_1));
    EXPECT_FALSE (pacesUploadMessages (OS::Windows7));
    EXPECT_FALSE (pacesUploadMessages (OS::Linux));
    EXPECT_FALSE (pacesUploadMessages (OS::MacOS_13));
}
}
