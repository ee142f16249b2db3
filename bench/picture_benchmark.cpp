// Times the pictures `mapora sheet`, `mapora render` and the editor's Export Picture make: the
// sheet's texts, its drawing at scale 2, the PNG encoding, and the surface drawn off-screen. A
// whole sheet (texts, drawing and PNG) should take well under half a second, the time a user
// waits for a saved file without wondering; each figure is printed as a share of that budget.
// Build in Release for figures that mean anything. Prints figures only; nothing here passes or
// fails.
//
//   picture_benchmark [runs]     (default 20)

#include "BenchTiming.h"
#include "surface/MapSheet.h"
#include "surface/ui/SheetPicture.h"
#include "surface/ui/SurfacePicture.h"
#include <algorithm>
#include <cstdio>

namespace
{
    constexpr double budgetMs = 500.0;
    constexpr int sheetScale = 2;

    // The median of `runs` runs of `action`, printed with its share of the budget, and returned.
    template <typename Action>
    double report (const char* name, int runs, Action action)
    {
        const auto each = bench::timeEach (runs, [&] (int) { action(); });
        const auto m = bench::median (each);
        std::printf ("%-40s median %9.3f ms  min %9.3f ms  max %9.3f ms  = %.4f of the 0.5 s budget\n", name, m,
                     *std::min_element (each.begin(), each.end()), *std::max_element (each.begin(), each.end()),
                     m / budgetMs);
        return m;
    }

    size_t pngSize (const juce::Image& image)
    {
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);
        return png.getDataSize();
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int runs = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 20;

    OrvPlus model;
    SelectionState state;

    for (auto p : { Protocol::mackie, Protocol::usrdefHui })
    {
        model.selectProtocol (p);
        const auto sheet = mapsheet::sheetOf (model);
        const auto page = SheetPicture::draw (sheet, sheetScale);
        std::printf ("\n%s: sheet %d x %d at scale %d (PNG %zu bytes), %d runs each\n", toKey (p).toRawUTF8(),
                     page.getWidth(), page.getHeight(), sheetScale, pngSize (page), runs);

        double whole = 0.0;
        whole += report ("sheet texts (mapsheet::sheetOf)", runs, [&] { mapsheet::sheetOf (model); });
        whole += report ("sheet drawing (SheetPicture::draw)", runs, [&] { SheetPicture::draw (sheet, sheetScale); });
        whole += report ("sheet PNG encoding", runs, [&] { pngSize (page); });
        std::printf ("%-40s        %9.3f ms  = %.4f of the 0.5 s budget\n", "whole sheet (sum of the medians)",
                     whole, whole / budgetMs);

        for (int scale : { 1, 2 })
        {
            const auto name = "surface render (drawSurfacePicture) x" + juce::String (scale);
            report (name.toRawUTF8(), runs, [&] { drawSurfacePicture (model, state, scale); });
        }
    }

    return 0;
}
