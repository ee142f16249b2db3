#pragma once

#include "LibrarySource.h"
#include <vector>

class Preferences;

namespace tarvik
{
    // The catalogues the user added to the library, kept in the settings file by the model's
    // preferences, in the order they were added.
    std::vector<CatalogueAddress> keptCatalogues (const Preferences&);
    void keepCatalogues (Preferences&, const std::vector<CatalogueAddress>&);

    namespace librarytext
    {
        extern const char* const alreadyAdded;   // "This catalogue is already in the library"
    }

    // Whether a catalogue may be added beside those kept: an https address not added yet and,
    // when given, a well-formed public key. The address and key as they will be kept.
    juce::Result checkCatalogueToAdd (const juce::String& address, const juce::String& publicKey,
                                      const std::vector<CatalogueAddress>& kept, CatalogueAddress& added);
}
