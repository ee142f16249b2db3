#pragma once

#include <juce_core/juce_core.h>

// Names of every node type and property of the mapping tree. Keys are case-sensitive and are
// also the element and attribute names of mapping files, so they must never change.
namespace MappingIds
{
    inline const juce::Identifier modes { "modes" };
    inline const juce::Identifier current { "current" };
    inline const juce::Identifier map { "map" };
    inline const juce::Identifier mode { "mode" };
    inline const juce::Identifier name { "name" };
    inline const juce::Identifier protocol { "protocol" };
    inline const juce::Identifier mck { "mck" };
    inline const juce::Identifier controls { "controls" };
    inline const juce::Identifier control { "control" };
    inline const juce::Identifier id { "id" };
    inline const juce::Identifier kind { "kind" };
    inline const juce::Identifier type { "type" };
    inline const juce::Identifier chan { "chan" };
    inline const juce::Identifier value { "value" };
    inline const juce::Identifier value1 { "value1" };
    inline const juce::Identifier value2 { "value2" };
}
