/*
 * Renders a map's bytes by loading them into a temporary session and drawing from that session's
 * model, so nothing outlives the call but the image; a failed load returns a default juce::Image,
 * which is invalid.
 */
#include "LibraryPictures.h"
#include "../../editor/session/FreshSession.h"
#include "../../surface/MapSheet.h"
#include "../../surface/ui/SheetPicture.h"
#include "../../surface/ui/SurfacePicture.h"

namespace librarypictures
{
    juce::Image surface (const juce::MemoryBlock& map)
    {
        FreshSession session;

        if (session.loadMapData (map, "Preview").failed())
            return {};

        return drawSurfacePicture (session.model(), SelectionState(), 1);
    }

    juce::Image sheet (const juce::MemoryBlock& map, const tarvik::LibraryEntry& entry, int scale)
    {
        FreshSession session;

        if (session.loadMapData (map, "Preview").failed())
            return {};

        return SheetPicture::draw (mapsheet::sheetOf (session.model(), entry.title), scale);
    }
}
