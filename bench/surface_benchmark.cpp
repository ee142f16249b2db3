// Times what the editor does to its surface on every refresh and on every protocol change, and
// prints each as a share of one 60 Hz frame (16.7 ms). Build in Release for figures that mean
// anything. Prints figures only; nothing here passes or fails.
//
//   surface_benchmark [runs]     (default 200)

#include "BenchTiming.h"
#include "surface/ui/MixerSection.h"
#include <algorithm>
#include <cstdio>

namespace
{
    constexpr double frameMs = 1000.0 / 60.0;

    template <typename Action>
    void report (const char* name, int runs, Action action)
    {
        const auto each = bench::timeEach (runs, action);
        const auto m = bench::median (each);
        std::printf ("%-44s median %.4f ms  min %.4f ms  max %.4f ms  = %.4f of a 60 Hz frame\n", name, m,
                     *std::min_element (each.begin(), each.end()), *std::max_element (each.begin(), each.end()),
                     m / frameMs);
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int runs = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 200;

    OrvPlus model;
    SelectionState selection;
    MixerSection surface (model, selection);
    surface.setBounds (0, 0, 901, 500);

    std::printf ("surface: %d buttons and labels, %d runs each\n", surface.getNumChildComponents(), runs);

    for (auto p : { Protocol::mackie, Protocol::usrdefHui })
    {
        model.selectProtocol (p);
        const auto name = "refreshControls under " + toKey (p);
        report (name.toRawUTF8(), runs, [&] (int) { surface.refreshControls(); });
    }

    // A protocol change as the panel makes it: select, then the rewrite, re-binding and texts.
    report ("protocol change (select + refreshControls)", runs, [&] (int i)
    {
        model.selectProtocol ((Protocol) (i % protocolCount));
        surface.refreshControls();
    });

    return 0;
}
