#pragma once

#include "Enumerations.h"
#include <juce_data_structures/juce_data_structures.h>

// The device's 87 mappable controls: ids 1 to 87, at index id - 1 in every table.
constexpr int controlCount = 87;

inline bool isControlId (int id) { return id >= 1 && id <= controlCount; }

// Ids of the controls that have a place of their own on the device; every other id from 1 to
// 67 is a plain button (the eight channel strips of five layers, transport, side buttons...).
namespace ControlIds
{
    // The eight channel buttons show one of five layers of channel strip buttons.
    constexpr int channelsPerLayer = 8;
    constexpr int layerCount = 5;
    constexpr int lastChannelStripButton = channelsPerLayer * layerCount;   // 1-40
    constexpr int recordArm = 47;
    constexpr int mainKnobPush = 62;
    constexpr int firstLowerKnobPush = 63;            // 63-66 under knobs 77-80
    constexpr int lastLowerKnobPush = 66;
    constexpr int enter = 67;
    constexpr int firstJogKey = 68;                   // 68, 69 in jog modes 1 and 2
    constexpr int thirdJogKey = 70;                   // 70, 71 in jog modes 3 and 4
    constexpr int lastJogKey = 71;
    constexpr int firstUpperKnobPush = 72;            // 72-75 under knobs 81-84
    constexpr int lastUpperKnobPush = 75;
    constexpr int mainKnob = 76;
    constexpr int firstLowerKnob = 77;                // 77-80: the lower knob bank
    constexpr int lastLowerKnob = 80;
    constexpr int firstUpperKnob = 81;                // 81-84: the upper knob bank
    constexpr int lastKnob = 84;
    constexpr int jogWheel = 85;
    constexpr int faderTouch = 86;
    constexpr int fader = 87;

    // A knob bank: four knobs, each with its push below it.
    constexpr int knobsPerBank = 4;

    // The four jog modes beyond 0 (jog wheel): 1 and 2 show the first pair of jog keys, 3 and 4
    // the second.
    constexpr int jogModeCount = 4;

    inline bool isChannelStripButton (int id) { return id >= 1 && id <= lastChannelStripButton; }
    inline bool isBankKnob (int id)  { return id >= firstLowerKnob && id <= lastKnob; }
    inline bool isKnobPush (int id)
    {
        return (id >= firstLowerKnobPush && id <= lastLowerKnobPush) || (id >= firstUpperKnobPush && id <= lastUpperKnobPush);
    }

    inline bool isJogKey (int id) { return id >= firstJogKey && id <= lastJogKey; }
}

// The maker's product identifier of the device these controls belong to.
constexpr int zelvixProductId = 179;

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
