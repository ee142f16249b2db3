// Times the map library's window work with a large library: the window's own work on each key
// the user types into the search, filtering the list and showing the rows and the selection
// again (budget: one frame, 16 ms), and drawing the selected map's preview from the map as it
// was read once from its bytes, when it was fetched (budget: 50 ms, before a pause shows). The preview's first draw in a process is the one a user
// waits for, with the picture's glyphs and images still to load: it is printed on its own,
// against the budget, beside the median of the draws after it. Each figure is printed with its
// share of its budget. Build in Release for figures that mean anything; nothing here passes or
// fails.
//
//   library_benchmark [entries] [runs]     (default 1000 entries, 20 runs)

#include "BenchTiming.h"
#include "library/BuiltInLibrary.h"
#include "library/MapLibrary.h"
#include "model/OrvPlus.h"
#include "library/ui/LibraryPictures.h"
#include "library/ui/MapLibraryComponent.h"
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

    const auto bytes = tarvik::builtInLibraryFile ("learn-every-control.mapora");
    const auto map = bytes.has_value() ? OrvPlus::readMappingData (bytes->getData(), bytes->getSize()) : std::nullopt;
    if (! map.has_value())
    {
        std::printf ("no built-in map to draw\n");
        return 1;
    }

    // The editor's window has found its typeface and drawn its own texts before the library
    // opens; a line of text drawn here does that part, so that the first draw is the preview's own.
    const auto lineStart = bench::Clock::now();
    {
        juce::Image line (juce::Image::ARGB, 200, 20, true);
        juce::Graphics g (line);
        g.setFont (15.0f);
        g.drawText ("Zelvix Mapora", line.getBounds(), juce::Justification::centred);
    }
    const auto typefaceMs = bench::msSince (lineStart);

    const auto start = bench::Clock::now();
    librarypictures::surface (*map);
    const auto coldMs = bench::msSince (start);

    // The window itself, as the editor opens it, with the large library's maps in it. Its settings
    // go to a folder of their own, which is gone at the end.
    const auto settingsFolder = juce::File::createTempFile ("library-benchmark");
    juce::PropertiesFile::Options settings;
    settings.applicationName = "library-benchmark";
    settings.filenameSuffix = ".settings";
    settings.folderName = settingsFolder.getFullPathName();
    Preferences preferences (settings, false);
    LibraryDialogs dialogs;   // asked nothing here
    MapLibraryComponent window (preferences, dialogs, [] (const tarvik::LibraryMap&) { return false; });
    auto& library = window.getLibrary();
    library.addCatalogue (largeSource (count).catalogue);
    library.sourceRead (largeSource (count));
    window.getTable().showRows();
    std::printf ("%d maps listed, %d runs each\n", library.visibleCount(), runs);

    // What a user types, a key at a time, and then deletes again; each key does what the search
    // box's change does in the window (the box tells of it on the message loop).
    auto& searchBox = window.getSearchBox();
    const juce::String typed ("drums studio");
    const auto key = [&] (int length)
    {
        searchBox.setText (typed.substring (0, length), false);
        searchBox.onTextChange();
    };
    const auto eachKey = bench::timeEach (runs, [&] (int)
    {
        for (int length = 1; length <= typed.length(); ++length)
            key (length);

        for (int length = typed.length(); length >= 0; --length)
            key (length);
    });
    std::vector<double> perKey;
    for (auto ms : eachKey)
        perKey.push_back (ms / (2.0 * typed.length() + 1.0));
    report ("filtering in the window, each key typed", perKey, filterBudgetMs);

    std::printf ("%-46s first    %8.3f ms                     = %.3f of the %.0f ms budget\n",
                 "preview of a map, first draw (701 x 500)", coldMs, coldMs / previewBudgetMs, previewBudgetMs);
    std::printf ("  (before it, the process's first line of text took %.3f ms: the editor's window has done that)\n", typefaceMs);
    report ("preview of a map, each draw after it",
            bench::timeEach (runs, [&] (int) { librarypictures::surface (*map); }), previewBudgetMs);
    settingsFolder.deleteRecursively();
    return 0;
}
