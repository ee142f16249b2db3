#include "SavedMaps.h"

juce::String SavedMaps::contentOf (const OrvPlus& model, Protocol p)
{
    // The map as the editor shows it once current, as XML text: the tables decide what a control
    // sends, whatever its node last held, and a number read from a file as text and the same
    // number written by an edit read alike, as they do in a saved file.
    const auto map = model.mapAsShown (p);
    return map.isValid() ? map.toXmlString() : juce::String();
}

void SavedMaps::markAllSaved (const OrvPlus& model)
{
    for (int p = 0; p < protocolCount; ++p)
        markSaved (model, (Protocol) p);
}

void SavedMaps::markSaved (const OrvPlus& model, Protocol p)
{
    savedContent[(size_t) p] = contentOf (model, p);
}

bool SavedMaps::isUnsaved (const OrvPlus& model, Protocol p) const
{
    return contentOf (model, p) != savedContent[(size_t) p];
}

juce::Array<Protocol> SavedMaps::unsavedMaps (const OrvPlus& model) const
{
    juce::Array<Protocol> unsaved;

    for (int p = 0; p < protocolCount; ++p)
        if (isUnsaved (model, (Protocol) p))
            unsaved.add ((Protocol) p);

    return unsaved;
}
