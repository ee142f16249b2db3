#pragma once

#include "Enumerations.h"
#include <juce_data_structures/juce_data_structures.h>

// The device's 87 mappable controls: ids 1 to 87, at index id - 1 in every table.
constexpr int controlCount = 87;

inline bool isControlId (int id) { return id >= 1 && id <= controlCount; }

// The kind follows from the id alone; any number outside the known ranges is a button.
ControlKind kindOfControl (int id);

// The first `control` child of the map's `controls` node whose `id` equals the number, or an
// invalid tree. Every property read from an invalid tree gives the reader's default.
juce::ValueTree getControl (const juce::ValueTree& map, int id);

// Readers of a map node.
Protocol protocolOfMap (const juce::ValueTree& map);
int familyFlagOfMap (const juce::ValueTree& map);
DawMode dawModeOfMap (const juce::ValueTree& map);

// Integer view of a property that may hold an int or a decimal string (maps read from files
// hold strings). Text without digits, and a missing property, give the default.
int intProperty (const juce::ValueTree& node, const juce::Identifier& property, int defaultValue = 0);
