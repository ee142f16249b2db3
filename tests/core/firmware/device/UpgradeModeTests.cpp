#include "firmware/device/MidiInputHandler.h"
#include "firmware/device/UpgradeMode.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include "simulator/SimulatedUpgradeMode.h"
#include "support/FirmwareTestSupport.h"
#include "support/MidiBytes.h"

using namespace tarvik;
using simulator::SimulatedUpgradeDevice;
using simulator::SimulatedUpgradeMode;
using simulator::SimulatedZelvix;

namespace
{
class UpgradeMode : public firmwaretest::VirtualPortsTest
{
protected:
    // Short waits; the device switches well inside one attempt, and a slow machine only costs
    // another attempt. The switch happens on the device's own thread: on a loaded machine, and
    // under the sanitizers, it has been seen to take longer than three attempts of 4 x 30 ms, so
    // the three attempts together allow it more than a second.
    static UpgradeModeTiming quickTiming()
    {
        UpgradeModeTiming t;
        t.settleMs = 0;
        t.beforeAttemptMs = 0;
        t.checkMs = 100;
        return t;
    }

    static constexpr int switchDelayMs = 20;

    // Waits (bounded, generously) for a device that changes its state on its own thread.
    static bool eventually (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1000 && ! condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return condition();
    }
};

TEST_F (UpgradeMode, EachProductSwitchesOnItsOwnMessage)
{
    for (int id : { 179, 26, 81, 79, 101, 112, 125, 176 })
    {
        SCOPED_TRACE ("identifier " + std::to_string (id));
        const auto portName = ProductId (id).displayName() + " MIDI";
        SimulatedZelvix device (*ports, id, portName);
        SimulatedUpgradeMode upgradeMode (device, switchDelayMs);

        EXPECT_TRUE (enterUpgradeMode (portName, ProductId (id), quickTiming()));
        EXPECT_TRUE (upgradeMode.isActive());
        EXPECT_EQ (ports->getOutputNames(), juce::StringArray (upgradePortName));
        EXPECT_EQ (ports->getInputNames(), juce::StringArray (upgradePortName));
        EXPECT_GE (upgradeMode.upgradeRequestsReceived(), 1);
    }
}

TEST_F (UpgradeMode, ADeviceOfAnotherProductDoesNotSwitch)
{
    SimulatedZelvix device (*ports, 179, "Zelvix MIDI");
    SimulatedUpgradeMode upgradeMode (device, switchDelayMs);

    EXPECT_FALSE (enterUpgradeMode ("Zelvix MIDI", ProductId (94), quickTiming()));
    EXPECT_TRUE (device.isInOrdinaryMode());
    EXPECT_EQ (upgradeMode.upgradeRequestsReceived(), 0);
}

TEST_F (UpgradeMode, GivesUpAfterThreeAttemptsEachInTheProductsForms)
{
    const auto marker = bytesOf (frameStartMarker());
    const auto longForm = [] (int id) { return bytesOf (enterUpgradeModeMessage (ProductId (id), UpgradeModeMessageForm::longForm)); };
    const auto shortForm = [] (int id) { return bytesOf (enterUpgradeModeMessage (ProductId (id), UpgradeModeMessageForm::shortForm)); };

    const std::pair<int, std::vector<std::vector<juce::uint8>>> cases[] = {
        { 179, { marker, longForm (179) } },
        { 26, { marker, shortForm (26) } },
        { 81, { marker, shortForm (81) } },
        { 101, { marker, longForm (101), marker, shortForm (101) } },
        { 104, { marker, longForm (104), marker, shortForm (104) } },
        { 113, { marker, longForm (113) } },
    };

    for (const auto& [id, attempt] : cases)
    {
        SCOPED_TRACE ("identifier " + std::to_string (id));
        std::vector<std::vector<juce::uint8>> heard;
        const auto port = ports->addOutputPort ("Deaf Device", [&heard] (const juce::MidiMessage& m) { heard.push_back (bytesOf (m)); });

        auto noWaits = quickTiming();
        noWaits.checkMs = 1;   // nothing will switch; only the messages matter here
        EXPECT_FALSE (enterUpgradeMode ("Deaf Device", ProductId (id), noWaits));

        std::vector<std::vector<juce::uint8>> expected;
        for (int i = 0; i < 3; ++i)
            expected.insert (expected.end(), attempt.begin(), attempt.end());

        EXPECT_EQ (heard, expected);
        ports->removePort (port);
    }
}

TEST_F (UpgradeMode, FailsAtOnceWithoutTheOrdinaryPort)
{
    SimulatedZelvix device (*ports, 179, "Zelvix MIDI");
    SimulatedUpgradeMode upgradeMode (device, switchDelayMs);

    EXPECT_FALSE (enterUpgradeMode ("zelvix midi", ProductId (179), quickTiming()));
    EXPECT_EQ (upgradeMode.upgradeRequestsReceived(), 0);
}

TEST_F (UpgradeMode, AWholeUpgradeFromOrdinaryModeBackToOrdinaryMode)
{
    SimulatedZelvix device (*ports, 179, "Zelvix MIDI");
    SimulatedUpgradeMode upgradeMode (device, switchDelayMs);
    ASSERT_TRUE (enterUpgradeMode ("Zelvix MIDI", ProductId (179), quickTiming()));

    firmwaretest::RecordingOwner owner;
    MidiInputHandler handler (owner, ProductId (179), settledTiming());
    handler.openDevices (upgradePortName);
    ASSERT_TRUE (handler.areDevicesOpen());

    const auto image = makeImage (5000);
    handler.loadFirmwareFile (writeImage (image));
    const auto result = handler.uploadFirmware();
    handler.closeDevices();
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    const auto flash = upgradeMode.bootLoader().storedImage();
    ASSERT_EQ (flash.size(), 5120u);
    EXPECT_EQ (0, std::memcmp (flash.data(), image.getData(), image.getSize()));
    EXPECT_TRUE (std::all_of (flash.begin() + 5000, flash.end(), [] (auto b) { return b == 0xFF; }));

    // After its reset the device comes back under its ordinary name, ready for a mapping.
    EXPECT_TRUE (eventually ([&] { return device.isInOrdinaryMode() && device.isPlugged(); }));
    EXPECT_EQ (ports->getOutputNames(), juce::StringArray ("Zelvix MIDI"));
    EXPECT_TRUE (device.getFaults().empty());
}

TEST_F (UpgradeMode, ADeviceThatDropsOffTheBusInMidUpload)
{
    SimulatedZelvix device (*ports, 26, "Pivra MIDI");
    SimulatedUpgradeMode upgradeMode (device, switchDelayMs);
    ASSERT_TRUE (enterUpgradeMode ("Pivra MIDI", ProductId (26), quickTiming()));

    simulator::UpgradeBootLoader::Faults faults;
    faults.vanishAtBlock = 3;
    upgradeMode.bootLoader().setFaults (faults);

    firmwaretest::RecordingOwner owner;
    MidiInputHandler handler (owner, ProductId (26), settledTiming());
    handler.openDevices (upgradePortName);
    handler.loadFirmwareFile (writeImage (makeImage (4000), "pivra_v2.bin"));

    EXPECT_EQ (handler.uploadFirmware().getErrorMessage(), "Could not write new firmware");
    EXPECT_EQ (upgradeMode.bootLoader().blockNumbersReceived(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_TRUE (ports->getOutputNames().isEmpty());
}

TEST_F (UpgradeMode, ResetReachesEveryUpgradePortAndNothingElse)
{
    SimulatedUpgradeDevice first (*ports, ProductId (179));
    SimulatedUpgradeDevice second (*ports, ProductId (26));   // same name: each port gets its own reset

    std::vector<std::vector<juce::uint8>> heardElsewhere, heardByThird;
    ports->addOutputPort ("Zelvix MIDI", [&] (const juce::MidiMessage& m) { heardElsewhere.push_back (bytesOf (m)); });
    ports->addOutputPort ("tarvik firmware upgrade", [&] (const juce::MidiMessage& m) { heardElsewhere.push_back (bytesOf (m)); });
    ports->addOutputPort ("Tarvik firmware upgrade 2", [&] (const juce::MidiMessage& m) { heardByThird.push_back (bytesOf (m)); });

    PortResetTiming t;
    t.gapMs = 0;
    t.finalMs = 0;
    resetUpgradePorts (t);

    EXPECT_EQ (first.resetsReceived(), 1);
    EXPECT_EQ (second.resetsReceived(), 1);
    EXPECT_EQ (first.framesRejected() + second.framesRejected(), 0);
    EXPECT_TRUE (heardElsewhere.empty());

    std::vector<std::vector<juce::uint8>> expected;
    for (const auto& m : frameMessages (resetFrame()))
        expected.push_back (bytesOf (m));

    EXPECT_EQ (heardByThird, expected);
}

TEST_F (UpgradeMode, ADeviceThatLeavesOnItsResetTakesNoOtherDevicesReset)
{
    // A device comes back as its ordinary port once it has its reset, and the port list changes
    // while the other ports still wait for theirs: the next device must still get its own reset,
    // and the ordinary port none.
    const auto frameLength = frameMessages (resetFrame()).size();
    std::vector<std::vector<juce::uint8>> heardByOrdinaryPort;
    size_t heardByLeaving = 0;
    midiports::VirtualMidiPorts::PortId leaving {};
    leaving = ports->addOutputPort (upgradePortName, [&] (const juce::MidiMessage&)
    {
        if (++heardByLeaving == frameLength)
        {
            ports->removePort (leaving);
            ports->addOutputPort ("Zelvix MIDI", [&] (const juce::MidiMessage& m) { heardByOrdinaryPort.push_back (bytesOf (m)); });
        }
    });
    SimulatedUpgradeDevice waiting (*ports, ProductId (26));

    PortResetTiming t;
    t.gapMs = 0;
    t.finalMs = 0;
    resetUpgradePorts (t);

    EXPECT_EQ (heardByLeaving, frameLength);
    EXPECT_EQ (waiting.resetsReceived(), 1);
    EXPECT_TRUE (heardByOrdinaryPort.empty());
}
}
