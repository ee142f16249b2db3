// Times the map library's window work with a large library: filtering the list on each key the
// user types into the search (budget: one frame, 16 ms) and drawing the selected map's preview
// from its bytes (budget: 50 ms, before a pause shows). Each figure is printed with its share of
// its budget. Build in Release for figures that mean anything; nothing here passes or fails.
//
//   library_benchmark [entries] [runs]     (default 1000 entries, 20 runs)

#include "BenchTiming.h"
#include "library/BuiltInLibrary.h"
#include "library/MapLibrary.h"
#include "library/ui/LibraryPictures.h"
#include <algorithm>
#include <cstdio>

namespace
{
    constexpr double filterBudgetMs = 16.0, previewBudgetMs = 50.0;

    void report (const char* name, const std::vector<double>& each, double budget)
    {
        const auto m = bench::median (each);
        std::printf ("%-46s median %8.3f ms  max %8.3f ms  = %.3f of the %.0f ms budget\n", name, m,
                     *std::max_element (each.begin(), each.end()), m / budget, budget);
    }

    // A catalogue of `count` maps with texts of the length real ones have, some of them drums.
    tarvik::LibrarySource largeSource (int count)
    {
        tarvik::LibrarySource source;
        source.catalogue.address = "https://maps.example/library/catalogue.xml";
        juce::Random random (35);
        const juce::StringArray words { "drums", "mixing", "hui", "learn", "pads", "faders", "transport", "studio",
                                        "live", "synth", "notes", "channel", "console", "lighting", "video" };

        for (int i = 0; i < count; ++i)
        {
            tarvik::LibraryEntry entry;
            entry.id = "map-" + juce::String (i);
            entry.title = words[random.nextInt (words.size())] + " map " + juce::String (i);
            entry.protocol = i % 3 == 0 ? Protocol::usrdefHui : Protocol::usrdefMcp;
            entry.description = juce::String::repeatedString (words[random.nextInt (words.size())] + " and ", 30);
            entry.uses = words[random.nextInt (words.size())] + " " + words[random.nextInt (words.size())];
            entry.author = "Author " + juce::String (i % 40);
            entry.version = juce::String (1 + i % 5);
            entry.file = entry.id + ".mapora";
            source.entries.push_back (entry);
        }

        return source;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int count = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 1000;
    const int runs = argc > 2 ? juce::jmax (1, juce::String (argv[2]).getIntValue()) : 20;

    tarvik::MapLibrary library;
    library.addCatalogue (largeSource (count).catalogue);
    library.sourceRead (largeSource (count));
    std::printf ("%d maps listed, %d runs each\n", library.visibleCount(), runs);

    // What a user types, a key at a time, and then deletes again.
    const juce::String typed ("drums studio");
    const auto eachKey = bench::timeEach (runs, [&] (int)
    {
        for (int length = 1; length <= typed.length(); ++length)
            library.setSearch (typed.substring (0, length));

        for (int length = typed.length(); length >= 0; --length)
            library.setSearch (typed.substring (0, length));
    });
    std::vector<double> perKey;
    for (auto ms : eachKey)
        perKey.push_back (ms / (2.0 * typed.length() + 1.0));
    report ("filtering, each key typed", perKey, filterBudgetMs);

    const auto map = tarvik::builtInLibraryFile ("learn-every-control.mapora");
    if (! map.has_value())
    {
        std::printf ("no built-in map to draw\n");
        return 1;
    }

    report ("preview of a map (layer 1 surface, 701 x 500)",
            bench::timeEach (runs, [&] (int) { librarypictures::surface (*map); }), previewBudgetMs);
    return 0;
}
