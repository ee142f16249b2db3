#pragma once

#include "OrvPlus.h"

// Builds the five factory maps and fills the working tables with the device's factory messages.
struct DefaultMaps
{
    // Once per model: does nothing when the root already has maps.
    static void createDefaultMaps (OrvPlus&);

    // A new `map` node for the protocol, with 87 controls; fills the working tables for it.
    static juce::ValueTree buildMap (OrvPlus&, Protocol);

    // Rewrites the working tables of the map's protocol from the factory data.
    static void fillProtocolTables (OrvPlus&, const juce::ValueTree& map);
};
