// Loads mapping files that a hostile sender might build, through the model's real loader, and
// prints how the time grows with their size: one element with N attributes (all refused above
// the per-element bound, after expat has read and checked them all) and N/7 elements with seven
// attributes each (loaded while within the bounds). A linear loader keeps the time per thousand
// attributes flat; the ratio column is each row's cost per attribute against the smallest row's.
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

    double medianLoadMs (const juce::File& file, int repeats, bool& loaded)
    {
        OrvPlus model;
        return bench::median (bench::timeEach (repeats, [&] (int) { loaded = model.loadMapping (file).wasOk(); }));
    }

    template <typename Build>
    void printSeries (const char* name, Build build, int repeats)
    {
        std::printf ("\n%s\n%10s %10s %12s %16s %8s\n", name, "attributes", "bytes", "median ms",
                     "us/attribute", "ratio");
        const juce::TemporaryFile temporary (".mapora");
        double firstPerAttribute = 0;

        for (int attributes : { 1000, 10000, 50000, 100000 })
        {
            temporary.getFile().replaceWithText (build (attributes));
            bool loaded = false;
            const auto ms = medianLoadMs (temporary.getFile(), repeats, loaded);
            const auto perAttribute = ms * 1000.0 / attributes;

            if (firstPerAttribute == 0)
                firstPerAttribute = perAttribute;

            std::printf ("%10d %10lld %12.2f %16.3f %8.2f  %s\n", attributes,
                         (long long) temporary.getFile().getSize(), ms, perAttribute,
                         perAttribute / firstPerAttribute, loaded ? "loaded" : "refused");
        }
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
