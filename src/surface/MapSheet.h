#pragma once

#include "../model/OrvPlus.h"
#include <vector>

// A one-page sheet of everything a map programs: all 87 controls, in groups laid out as the
// device has them (the five layers of channel buttons side by side, the two knob banks, the jog
// wheel and its keys, ...), each control with its name, the text the editor shows on it and the
// message it sends. The texts are those of `mapora show` and `mapora diff`; the picture of the
// sheet only draws them.
namespace mapsheet
{
    struct Entry
    {
        int controlId = 0;
        juce::String name;      // "Channel 3, layer 2"
        juce::String text;      // what the editor shows on the control: "D#(5)"
        juce::String message;   // what the device is programmed to send: "90 4B 7F"

        // "Channel 3, layer 2 · D#(5) · 90 4B 7F"
        juce::String line() const;
    };

    struct Group
    {
        juce::String title;     // "Layer 2", "Knobs, upper bank"
        std::vector<Entry> entries;
    };

    // Groups drawn side by side, as the device has them; the sheet's rows go down the page.
    struct Row
    {
        std::vector<Group> groups;
    };

    struct Sheet
    {
        juce::String title;     // the map's file name, or its protocol's name for a factory map
        juce::String subtitle;  // "Protocol: Mackie (mackie) · DAW reference: midi-values"
        std::vector<Row> rows;
    };

    // The sheet of the model's current map, as it is in memory (unsaved edits included). `title`
    // names it: the file's name, or empty for the protocol's name.
    Sheet sheetOf (const OrvPlus&, const juce::String& title = {});

    // Every control the sheet shows, in the sheet's order: each of the 87 exactly once.
    std::vector<int> controlsOnSheet();
}
