#include "LibraryPictures.h"
#include "../../model/OrvPlus.h"
#include "../../surface/MapSheet.h"
#include "../../surface/ui/SheetPicture.h"
#include "../../surface/ui/SurfacePicture.h"

namespace
{
    // A model of its own, started as the editor starts, with the map put into it as Open puts it
    // into the editor's: current, and its controls rewritten from the working tables at jog mode 0.
    // Nothing is shared with the editor's model, and no settings file is written.
    struct ModelWithMap
    {
        explicit ModelWithMap (const juce::ValueTree& map)
        {
            const SelectionState start;
            model.updateProtocolFlag();
            loaded = model.loadMappingTree (map).wasOk();
            model.rewriteDerivedProperties (start.jogUsesControlTable());
        }

        OrvPlus model;
        bool loaded = false;
    };
}

namespace librarypictures
{
    juce::Image surface (const juce::ValueTree& map)
    {
        ModelWithMap preview (map);
        return preview.loaded ? drawSurfacePicture (preview.model, SelectionState(), 1) : juce::Image();
    }

    juce::Image sheet (const tarvik::LibraryMap& map, int scale)
    {
        ModelWithMap preview (map.map);
        return preview.loaded ? SheetPicture::draw (mapsheet::sheetOf (preview.model, map.entry.title), scale) : juce::Image();
    }
}
