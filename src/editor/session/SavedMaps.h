#pragma once

#include "../../model/OrvPlus.h"
#include <array>

// Which maps hold work that no file has: each map is compared, by content, with what it was at
// start, at its last save or at its last load, so that undoing back to that point reads as saved.
class SavedMaps
{
public:
    // Every map's present content becomes its saved state (the editor's start).
    void markAllSaved (const OrvPlus&);

    // The map of the protocol, as it is now, is what its file holds (a save or a load).
    void markSaved (const OrvPlus&, Protocol);

    bool isUnsaved (const OrvPlus&, Protocol) const;

    // The protocols whose maps have unsaved changes, in protocol order.
    juce::Array<Protocol> unsavedMaps (const OrvPlus&) const;

    // A map's content as the editor shows and saves it; the empty text when the model has no such map.
    static juce::String contentOf (const OrvPlus&, Protocol);

private:
    std::array<juce::String, protocolCount> savedContent;
};
