/*
 * Checks how a device is brought from its ordinary MIDI port to the upgrade port, flashed there
 * and reset, all against simulated devices on virtual ports. A simulated device has to exist
 * before enterUpgradeMode is called, because the function finds it by port name and then repeats
 * the product's request up to three times. Success shows as the ordinary port going away, and the
 * device's own counters tell how many requests or resets reached it. The full run then uploads
 * through MidiInputHandler and waits for the ordinary port to return.
 */
#include "firmware/MidiInputHandler.h"
#include "firmware/UpgradeMode.h"
#include "simulator/SimulatedUpgradeableDevice.h"
#include "support/FirmwareTestSupport.h"

using namespace tarvik;
using simulator::SimulatedUpgradeableDevice;
using simulator::SimulatedUpgradeDevice;

namespace
{
class UpgradeMode : public firmwaretest::VirtualPortsTest
{
protected:
    // Short waits; the device switches well inside one attempt, and a slow machine only costs
    // another attempt.
    static UpgradeModeTiming quickTiming()
    {
        UpgradeModeTiming t;
        // The two waits before a request are zero because a simulated port needs no time to
        // settle.
        t.settleMs = 0;
        t.beforeAttemptMs = 0;
        t.checkMs = 30;
        return t;
    }

    // Kept below the 30 ms of checkMs, so that a switch normally completes within the attempt that
    // asked for it. Change the two numbers together.
    static constexpr int switchDelayMs = 20;
};

TEST_F (UpgradeMode, EachProductSwitchesOnItsOwnMessage)
{
    for (int id : { 179, 26, 81, 79, 101, 104, 112, 125, 176 })
    {
        SCOPED_TRACE ("identifier " + std::to_string (id));
        // The device is opened under a name derived from its own product, so the lookup has to
        // work for each of these names.
        const auto portName = ProductId (id).displayName() + " MIDI";
        SimulatedUpgradeableDevice device (*ports, ProductId (id), portName, switchDelayMs);

        EXPECT_TRUE (enterUpgradeMode (portName, ProductId (id), quickTiming()));
        EXPECT_TRUE (device.isInUpgradeMode());
        EXPECT_FALSE (device.isInOrdinaryMode());
        EXPECT_FALSE (ports->getOutputNames().contains (portName));
        // At least one and not exactly one: on a slow machine the switch may be noticed late,
        // after a second request has gone out.
        EXPECT_GE (device.upgradeRequestsReceived(), 1);
    }
}

TEST_F (UpgradeMode, ADeviceOfAnotherProductDoesNotSwitch)
{
    SimulatedUpgradeableDevice device (*ports, ProductId (179), "Zelvix MIDI", switchDelayMs);
    // The port name is right and just the product differs, so the failure comes from the request
    // itself. The device counts requests meant for product 179, and the one for 94 leaves its
    // counter at 0.
    EXPECT_FALSE (enterUpgradeMode ("Zelvix MIDI", ProductId (94), quickTiming()));
    EXPECT_TRUE (device.isInOrdinaryMode());
    EXPECT_EQ (device.upgradeRequestsReceived(), 0);
}

TEST_F (UpgradeMode, GivesUpAfterThreeAttempts)
{
    SimulatedUpgradeableDevice device (*ports, ProductId (179), "Zelvix MIDI", switchDelayMs);
    device.setRefusesUpgrade (true);

    EXPECT_FALSE (enterUpgradeMode ("Zelvix MIDI", ProductId (179), quickTiming()));
    // A refused request is still counted by the device, which makes the number of attempts visible
    // here.
    EXPECT_EQ (device.upgradeRequestsReceived(), 3);
    EXPECT_TRUE (upgradeOutputPortNames().isEmpty());
}

TEST_F (UpgradeMode, FailsAtOnceWithoutTheOrdinaryPort)
{
    SimulatedUpgradeableDevice device (*ports, ProductId (179), "Zelvix MIDI", switchDelayMs);
    // Port names are compared with their case: the lower-case name finds no port, and no request
    // is sent to the device that is there.
    EXPECT_FALSE (enterUpgradeMode ("zelvix midi", ProductId (179), quickTiming()));
    EXPECT_EQ (device.upgradeRequestsReceived(), 0);
}

TEST_F (UpgradeMode, AWholeUpgradeFromOrdinaryModeBackToOrdinaryMode)
{
    SimulatedUpgradeableDevice device (*ports, ProductId (179), "Zelvix MIDI", switchDelayMs);
    ASSERT_TRUE (enterUpgradeMode ("Zelvix MIDI", ProductId (179), quickTiming()));

    firmwaretest::RecordingOwner owner;
    MidiInputHandler handler (owner, ProductId (179), settledTiming());
    handler.openDevices (upgradePortName);
    ASSERT_TRUE (handler.areDevicesOpen());

    const auto image = makeImage (5000);
    handler.loadFirmwareFile (writeImage (image));
    const auto result = handler.uploadFirmware();
    // The ports are closed before the result is asserted, so a failed upload leaves none open
    // either.
    handler.closeDevices();
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    auto flash = device.upgradeDevice().storedImage();
    // The stored image is longer than the file: 5000 bytes end up as 5120. The comparison covers
    // the first 5000 and leaves the 120 after them unchecked.
    ASSERT_EQ (flash.size(), 5120u);
    EXPECT_EQ (0, std::memcmp (flash.data(), image.getData(), image.getSize()));

    // After its reset the device comes back under its ordinary name.
    for (int i = 0; i < 500 && ! device.isInOrdinaryMode(); ++i)
        juce::Thread::sleep (10);

    EXPECT_TRUE (device.isInOrdinaryMode());
    EXPECT_FALSE (device.isInUpgradeMode());
}

TEST_F (UpgradeMode, ResetReachesEveryUpgradePortAndNothingElse)
{
    SimulatedUpgradeDevice first (*ports, ProductId (179));
    SimulatedUpgradeDevice second (*ports, ProductId (26));   // same name: each port gets its own reset

    std::vector<juce::MidiMessage> heardElsewhere;
    std::vector<juce::MidiMessage> heardByThird;
    // Neither of these two names may match: one is an ordinary port, the other differs from an
    // upgrade port's name in the case of its first letter. A name with a number after it, as in
    // the third port, does match.
    ports->addOutputPort ("Zelvix MIDI", [&] (const juce::MidiMessage& m) { heardElsewhere.push_back (m); });
    ports->addOutputPort ("tarvik firmware upgrade", [&] (const juce::MidiMessage& m) { heardElsewhere.push_back (m); });
    ports->addOutputPort ("Tarvik firmware upgrade 2", [&] (const juce::MidiMessage& m) { heardByThird.push_back (m); });

    PortResetTiming t;
    t.gapMs = 0;
    t.finalMs = 0;
    resetUpgradePorts (t);

    EXPECT_EQ (first.resetsReceived(), 1);
    EXPECT_EQ (second.resetsReceived(), 1);
    EXPECT_EQ (first.framesRejected() + second.framesRejected(), 0);
    EXPECT_TRUE (heardElsewhere.empty());

    const auto expected = frameMessages (resetFrame());
    // The sizes must agree before the loop below indexes both lists with the same i.
    ASSERT_EQ (heardByThird.size(), expected.size());

    // The length is tested first, so the comparison never reads three bytes from a shorter
    // message.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE (heardByThird[i].getRawDataSize() == 3
                     && std::memcmp (heardByThird[i].getRawData(), expected[i].getRawData(), 3) == 0) << "message " << i;
}
}
