// Loads mapping files that a hostile sender might build, through the model's real loader, and
// prints how the time grows with their size: one element with N attributes (all refused above
// the per-element bound, after expat has read and checked them all) and N/7 elements with seven
// attributes each (loaded while within the bounds, refused past them). A linear loader keeps the
// time per thousand attributes flat. Each row says whether its map loaded or was refused, and its
// ratio is its cost per attribute against the smallest row of the same outcome: a refused map
// stops being read where it breaks a bound, so its cost is no measure of a loaded one's.
//
//   load_benchmark [repeats]     (default 5)

#include "BenchTiming.h"
#include "model/OrvPlus.h"
#include <juce_events/juce_events.h>
#include <algorithm>
#include <cstdio>

namespace
{
    juce::String oneWideElement (int attributes)
    {
        juce::String text ("<map mode=\"usrdef-mcp\"");

        for (int i = 0; i < attributes; ++i)
            text << " a" << i << "=\"" << i << "\"";

        return text + "/>";
    }

    juce::String manyControls (int attributes)
    {
        juce::String text ("<map mode=\"usrdef-mcp\"><controls>");

        for (int i = 0; i < attributes / 7; ++i)
            text << "<control id=\"" << (i % 87 + 1) << "\" kind=\"button\" type=\"note\" chan=\"1\" value=\""
                 << (i % 128) << "\" value1=\"0\" value2=\"0\"/>";

        return text + "</controls></map>";
    }

    double medianLoadMs (const juce::File& file, int repeats, juce::Result& outcome)
    {
        OrvPlus model;
        return bench::median (bench::timeEach (repeats, [&] (int) { outcome = model.loadMapping (file); }));
    }

    template <typename Build>
    void printSeries (const char* name, Build build, int repeats)
    {
        std::printf ("\n%s\n%10s %10s %12s %16s %8s  %s\n", name, "attributes", "bytes", "median ms",
                     "us/attribute", "ratio", "map (ratio against the first row of the same outcome)");
        const juce::TemporaryFile temporary (".mapora");
        double firstLoaded = 0, firstRefused = 0;
        juce::StringArray refusals;

        for (int attributes : { 1000, 10000, 50000, 100000 })
        {
            temporary.getFile().replaceWithText (build (attributes));
            auto outcome = juce::Result::ok();
            const auto ms = medianLoadMs (temporary.getFile(), repeats, outcome);
            const auto perAttribute = ms * 1000.0 / attributes;
            auto& first = outcome.wasOk() ? firstLoaded : firstRefused;

            if (first == 0)
                first = perAttribute;

            if (outcome.failed())
                refusals.addIfNotAlreadyThere (outcome.getErrorMessage());

            std::printf ("%10d %10lld %12.2f %16.3f %8.2f  %s\n", attributes,
                         (long long) temporary.getFile().getSize(), ms, perAttribute,
                         perAttribute / first, outcome.wasOk() ? "loaded" : "refused");
        }

        for (auto& refusal : refusals)
            std::printf ("  refused with: %s\n", refusal.toRawUTF8());
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int repeats = argc > 1 ? std::max (1, std::atoi (argv[1])) : 5;

    printSeries ("one element with N attributes", oneWideElement, repeats);
    printSeries ("N/7 control elements of seven attributes", manyControls, repeats);
    return 0;
}
