#pragma once

#include "Enumerations.h"
#include "ProtocolTables.h"
#include <juce_data_structures/juce_data_structures.h>

// Builds the five factory maps and fills the working tables with the device's factory messages.
// It works on the tree and the tables alone, so the model calls it and it calls nothing back:
// what the model selects afterwards is the model's own business.
struct DefaultMaps
{
    // Once per model: appends the five maps to an empty root and returns true; does nothing and
    // returns false when the root already has maps.
    static bool createDefaultMaps (juce::ValueTree root, ProtocolTables&);

    // A new `map` node for the protocol, with 87 controls; fills the working tables for it.
    static juce::ValueTree buildMap (ProtocolTables&, Protocol);

    // Rewrites the working tables of the map's protocol from the factory data.
    static void fillProtocolTables (ProtocolTables&, const juce::ValueTree& map);
};
