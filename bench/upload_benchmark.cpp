// Uploads the largest valid firmware image to the simulated device in upgrade mode with the
// protocol's real timing, and compares the time with the protocol's own floor: the 33 ms poll
// that follows every acknowledged block, and the longer quiet pauses before the last block and
// before the reset.
#include "firmware/device/MidiInputHandler.h"
#include "firmware/device/UpgradeMode.h"
#include "simulator/SimulatedUpgradeDevice.h"
#include <algorithm>
#include <iostream>

namespace
{
// Runs one complete upload against a fresh device and handler, so no state carries over between
// runs. Returns the elapsed milliseconds, or -1.0 on failure, which no real duration can equal.
double uploadOnce (midiports::VirtualMidiPorts& ports, const juce::File& file, bool answersBeforeSendReturns)
{
    simulator::SimulatedUpgradeDevice device (ports, tarvik::ProductId (tarvik::ProductId::zelvix));
    device.setAnswersBeforeSendReturns (answersBeforeSendReturns);

    tarvik::UpgradeOwner owner;
    tarvik::MidiInputHandler handler (owner, tarvik::ProductId (tarvik::ProductId::zelvix));
    handler.openDevices (tarvik::upgradePortName);
    handler.loadFirmwareFile (file);

    // The clock brackets the upload alone: opening the ports and loading the file stay outside the
    // figure.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = handler.uploadFirmware();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    if (result.failed())
    {
        std::cerr << "upload failed: " << result.getErrorMessage() << "\n";
        return -1.0;
    }

    return elapsed;
}
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Text that is not a number parses as 0 and is raised to 1, so the list of times is never
    // empty when the median is taken.
    const int runs = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 3;

    auto ports = std::make_shared<midiports::VirtualMidiPorts>();
    midiports::install (ports);

    juce::TemporaryFile temp (".bin");
    juce::MemoryBlock image (tarvik::maximumImageSize);
    // The fixed seed gives the same image bytes at every start, which keeps figures comparable.
    juce::Random random (179);

    for (size_t i = 0; i < image.getSize(); ++i)
        image[i] = (char) random.nextInt (256);

    temp.getFile().replaceWithData (image.getData(), image.getSize());

    // Rounds up to whole 512 byte blocks: 1025 bytes give 1536 / 512 = 3.
    const int blocks = (int) ((tarvik::maximumImageSize + 511) / 512);
    const tarvik::UploadTiming timing;
    // Two of the waits are the quiet pauses, so 10 blocks count 8 polls and 2 pauses. A pause set
    // shorter than the poll counts as a poll.
    const double floorMs = (blocks - 2) * timing.pollMs + 2 * juce::jmax (timing.pollMs, timing.quietMs);

    std::cout << "image " << image.getSize() << " bytes, " << blocks << " blocks; floor " << floorMs
              << " ms (" << blocks - 2 << " x " << timing.pollMs << " ms, 2 x " << timing.quietMs << " ms)\n";

    for (bool atOnce : { true, false })
    {
        std::vector<double> times;

        for (int run = 0; run < runs; ++run)
        {
            const auto ms = uploadOnce (*ports, temp.getFile(), atOnce);

            // One failed upload ends the whole benchmark with exit code 1, before a negative time
            // can enter the median.
            if (ms < 0)
                return 1;

            times.push_back (ms);
        }

        // Sorting also means the runs print from fastest to slowest, not in the order they ran.
        std::sort (times.begin(), times.end());
        // An even count takes the upper middle value: 4 runs pick index 2, the third fastest.
        const auto median = times[times.size() / 2];

        std::cout << (atOnce ? "answer before the send returns" : "answer through the delivery thread")
                  << ": runs";

        for (auto t : times)
            std::cout << " " << juce::String (t, 1);

        std::cout << " ms; median " << juce::String (median, 1) << " ms, ratio to floor "
                  << juce::String (median / floorMs, 3) << "\n";
    }

    return 0;
}
