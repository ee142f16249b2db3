#include "firmware/device/MidiInputHandler.h"
#include "firmware/device/UpgradeMode.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include "support/FirmwareTestSupport.h"

using namespace tarvik;
using simulator::SimulatedUpgradeDevice;

namespace
{
    using Step = simulator::UpgradeBootLoader::Step;
    using StepFault = simulator::UpgradeBootLoader::StepFault;

    const juce::String connectFailed = "Could not connect to hardware";
    const juce::String eraseFailed = "Could not erase existing firmware";
    const juce::String writeFailed = "Could not write new firmware";
    const juce::String powerOff = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                  "then turn back on for changes to take effect";

    // Three blocks: a first, a middle and a last one, the last one part-filled.
    constexpr size_t imageSize = 2 * 512 + 300;

    struct StepUnderTest
    {
        const char* name;
        Step step;
        int block;
        int waitsUpToIt;   // the most reply waits the upload may run up to and including this step
    };

    // A block's wait may run in two phases; every other step waits once.
    const StepUnderTest stepsUnderTest[] = {
        { "connect", Step::connect, -1, 1 },
        { "erase", Step::erase, -1, 2 },
        { "first block", Step::block, 0, 2 + 2 },
        { "middle block", Step::block, 1, 2 + 4 },
        { "last block", Step::block, 2, 2 + 6 },
        { "reset", Step::reset, -1, 2 + 6 + 1 },
    };

    const std::pair<const char*, StepFault::Kind> faults[] = {
        { "silence", StepFault::Kind::silence },
        { "power-cycle reply", StepFault::Kind::powerCycleReply },
        { "bad checksum", StepFault::Kind::badChecksum },
        { "vanishing", StepFault::Kind::vanish },
    };

    // What the user is told; empty for success. A device that does not answer the reset (it is
    // silent, the frame arrived damaged, or it is gone) has taken the image all the same.
    juce::String expectedText (Step step, StepFault::Kind fault)
    {
        switch (step)
        {
            case Step::connect:  return connectFailed;
            case Step::erase:    return eraseFailed;
            case Step::block:    return writeFailed;
            case Step::reset:    return fault == StepFault::Kind::powerCycleReply ? powerOff : juce::String();
            case Step::none:     break;
        }

        return "?";
    }

    class UploadFaultMatrix : public firmwaretest::VirtualPortsTest
    {
    protected:
        // A handler with the upgrade port open and the image loaded, ready to upload.
        static std::unique_ptr<MidiInputHandler> readyToUpload (UpgradeOwner& owner, const UploadTiming& timing,
                                                                const juce::File& image)
        {
            auto handler = std::make_unique<MidiInputHandler> (owner, ProductId (ProductId::zelvix), timing);
            handler->openDevices (upgradePortName);
            EXPECT_TRUE (handler->areDevicesOpen());
            handler->loadFirmwareFile (image);
            return handler;
        }
    };

    TEST_F (UploadFaultMatrix, EveryFaultAtEveryStepEndsWithItsTextInTimeAndClosesThePorts)
    {
        const auto image = writeImage (makeImage (imageSize));
        constexpr int pollLimit = 180;

        for (const auto& step : stepsUnderTest)
        {
            for (const auto& [faultName, fault] : faults)
            {
                SCOPED_TRACE (juce::String (faultName) + " at " + step.name);

                SimulatedUpgradeDevice device (*ports, ProductId (ProductId::zelvix));
                SimulatedUpgradeDevice::Faults f;
                f.atStep = { step.step, step.block, fault };
                device.setFaults (f);

                // Short polls, the protocol's allowance of them, and every look at the replies
                // counted: how long the upload may wait is a number of looks, whatever the machine.
                int looks = 0;
                auto timing = settledTiming();
                timing.pollLimit = pollLimit;
                timing.settleReplies = [p = ports, &looks] { ++looks; p->waitUntilDelivered(); };

                firmwaretest::RecordingOwner owner;
                const auto handler = readyToUpload (owner, timing, image);

                const auto result = handler->uploadFirmware();

                EXPECT_EQ (result.getErrorMessage(), expectedText (step.step, fault));
                EXPECT_EQ (result.wasOk(), expectedText (step.step, fault).isEmpty());

                // Each wait gives up after the allowance: one look per poll and a last one.
                EXPECT_LE (looks, step.waitsUpToIt * (pollLimit + 1));

                // A failure ends the upload at the faulty step: nothing after it is sent.
                if (step.step != Step::reset)
                {
                    EXPECT_EQ (device.resetsReceived(), 0);
                }

                for (auto n : device.blockNumbersReceived())
                {
                    EXPECT_TRUE (step.step != Step::block || n <= step.block) << "block " << n;
                }

                EXPECT_TRUE (handler->getReplyFlags() == MidiInputHandler::ReplyFlags())
                    << "every ending leaves the reply flags clear";

                // As the wizard does after every upload.
                handler->closeDevices();
                EXPECT_FALSE (handler->areDevicesOpen());
                EXPECT_EQ (ports->openPortCount(), 0);
            }
        }
    }

    // Replies late or doubled on the way back, as a busy USB stack delivers them. A "block
    // written" reply names no block: where the upload cannot tell which block a reply is for, it
    // fails and says why; it never reports an image the device does not hold.
    struct LineCase
    {
        const char* name;
        int lateMs, doubledAfterMs, doubledBlock;
        bool lastBlockRefused;
        juce::String expected;   // empty for success
    };

    const juce::String cannotPlace = writeFailed + "\n"
                                     + "The device confirmed more blocks than had reached it, so which blocks it holds cannot be told.";

    // Blocks 0, 1 and 2 of the three-block image.
    const LineCase lineCases[] = {
        { "replies 40 ms late", 40, -1, -1, false, {} },
        { "replies 40 ms late, the last block refused", 40, -1, -1, true, writeFailed },
        { "replies doubled 1 ms apart", 0, 1, -1, false, cannotPlace },
        { "replies doubled 40 ms apart", 0, 40, -1, false, cannotPlace },
        { "replies doubled 100 ms apart", 0, 100, -1, false, cannotPlace },
        { "replies 40 ms late and doubled 40 ms apart", 40, 40, -1, false, cannotPlace },
        { "the last block's reply doubled 40 ms apart", 0, 40, 2, false, cannotPlace },
        { "replies doubled 40 ms apart, the last block refused", 0, 40, -1, true, cannotPlace },
        { "the reply before the refused last block doubled 1 ms apart", 0, 1, 1, true, cannotPlace },
        { "the reply before the refused last block doubled 40 ms apart", 0, 40, 1, true, cannotPlace },
        { "the reply before the refused last block doubled 100 ms apart", 0, 100, 1, true, cannotPlace },
    };

    TEST_F (UploadFaultMatrix, RepliesLateOrDoubledNeverReportAnImageTheDeviceDoesNotHold)
    {
        const auto imageBytes = makeImage (imageSize);
        const auto image = writeImage (imageBytes);

        for (const auto& c : lineCases)
        {
            SCOPED_TRACE (c.name);

            SimulatedUpgradeDevice device (*ports, ProductId (ProductId::zelvix));
            SimulatedUpgradeDevice::Faults f;
            f.repliesLateMs = c.lateMs;
            f.repliesDoubledAfterMs = c.doubledAfterMs;
            f.doubledBlockReply = c.doubledBlock;

            if (c.lastBlockRefused)
                f.atStep = { Step::block, 2, StepFault::Kind::badChecksum };

            device.setFaults (f);

            // The protocol's pauses; before each look every reply due by then has arrived, so a
            // loaded machine delays none past its time.
            auto timing = settledTiming();
            timing.settleReplies = [&device] { device.settle(); };

            firmwaretest::RecordingOwner owner;
            const auto handler = readyToUpload (owner, timing, image);

            const auto result = handler->uploadFirmware();
            EXPECT_EQ (result.getErrorMessage(), c.expected);

            const auto flash = device.storedImage();
            const bool holdsImage = flash.size() >= imageBytes.getSize()
                                    && std::memcmp (flash.data(), imageBytes.getData(), imageBytes.getSize()) == 0;

            EXPECT_TRUE (result.failed() || holdsImage) << "a success the device does not have";
            EXPECT_EQ (device.resetsReceived(), result.wasOk() ? 1 : 0) << "reset only after a success";
            EXPECT_TRUE (handler->getReplyFlags() == MidiInputHandler::ReplyFlags());
            handler->closeDevices();
        }
    }
}
