// Sends the whole mackie map to the simulated Zelvix through the virtual port system several
// times and prints how long a send takes against the 264 ms of pauses the stream carries, and
// what building the stream alone costs.
//
//   send_benchmark [sends]     (default 15)

#include "BenchTiming.h"
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "link/PreciseWait.h"
#include "link/VirtualMidiPorts.h"
#include "model/OrvPlus.h"
#include "simulator/SimulatedZelvix.h"
#include <juce_events/juce_events.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
    using bench::Clock;
    using bench::median;
    using bench::msSince;

    // Calls wait 261 times and times each call on its own through timeEach, so the total is a sum
    // of single waits without the loop's own cost. A few late wake-ups raise the mean and the max
    // but hardly the median, so a gap between mean and median points to stray delays rather than a
    // steady overshoot.
    template <typename Wait>
    void printPauses (const char* name, Wait wait)
    {
        // Must stay above zero: the mean divides by it, and the min and max dereference iterators
        // into the list of timings.
        constexpr int count = 261;
        const auto each = bench::timeEach (count, [&] (int) { wait(); });

        double total = 0;
        for (auto e : each)
            total += e;

        std::printf ("%-28s %d x 1 ms: total %.1f ms, mean %.4f ms, median %.4f ms, min %.4f ms, max %.4f ms\n",
                     name, count, total, total / count, median (each),
                     *std::min_element (each.begin(), each.end()), *std::max_element (each.begin(), each.end()));
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // atoi gives 0 for text that is not a number, so the lower bound of 1 also covers that. At
    // least one send keeps durations from being empty when its min and max are read below.
    const int sends = argc > 1 ? std::max (1, std::atoi (argv[1])) : 15;
    constexpr double floorMs = 264.0;

    // Pauses are at the scheduler's mercy: the figures mean little without the machine's load.
    const juce::File loadAverage ("/proc/loadavg");
    if (loadAverage.existsAsFile())
        std::printf ("load average: %s\n", loadAverage.loadFileAsString().trim().toRawUTF8());

    // Both waits ask for the same 1 ms, so whatever a total has above 261 ms is overshoot on this
    // machine.
    printPauses ("juce::Thread::sleep (1)", [] { juce::Thread::sleep (1); });
    printPauses ("precisewait::waitFor (1)", [] { precisewait::waitFor (1.0); });

    auto ports = std::make_shared<midiports::VirtualMidiPorts>();
    // The replaced port system is kept so that it can be put back at the end, after the block
    // below has destroyed the device and the model.
    const auto previous = midiports::install (ports);

    {
        simulator::SimulatedZelvix device (*ports);
        OrvPlus model;
        model.selectProtocol (Protocol::mackie);
        model.rewriteDerivedProperties (false);
        model.setDeviceName (simulator::SimulatedZelvix::defaultPortName);

        std::vector<double> durations;

        for (int i = 0; i < sends; ++i)
        {
            const auto start = Clock::now();
            const auto result = sendMapping (model);
            durations.push_back (msSince (start));

            // A failed send ends the run before any summary, so the figures below cover successful
            // sends only.
            if (result.failed())
            {
                std::printf ("send failed: %s\n", result.getErrorMessage().toRawUTF8());
                return 1;
            }
        }

        const auto faults = device.getFaults().size();
        std::printf ("\nmackie map to the simulated Zelvix, %d sends (%d accepted, %d faults)\n",
                     sends, device.getProgrammingCount(), (int) faults);
        std::printf ("  median %.2f ms, min %.2f ms, max %.2f ms\n", median (durations),
                     *std::min_element (durations.begin(), durations.end()),
                     *std::max_element (durations.begin(), durations.end()));
        // A median of 270 ms gives 270 / 264 = 1.0227; the goal of 1.05 is reached at 277.2 ms.
        std::printf ("  ratio of median to the %.0f ms floor of pauses: %.4f (goal <= 1.05)\n",
                     floorMs, median (durations) / floorMs);

        // Building alone, no port, no pause: CPU time of the calling process.
        constexpr int builds = 200;
        const auto cpuStart = std::clock();
        size_t messages = 0;

        for (int i = 0; i < builds; ++i)
            messages += (size_t) mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                                    mappingstream::productIdentifier).messageCount();

        // One reading spans all 200 builds, as a single one could be too short for the clock's
        // step: 50 ms in all is 0.25 ms per stream.
        const auto cpuMs = 1000.0 * (double) (std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf ("  building the stream alone: %.3f ms CPU per stream (%d builds, %zu messages each)\n",
                     cpuMs / builds, builds, messages / builds);
    }

    midiports::install (previous);
    return 0;
}
