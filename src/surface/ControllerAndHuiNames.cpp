/*
 * Holds two lookup tables of display names, one indexed by MIDI controller number and one by HUI
 * function index. Both are built on the first call and returned by reference, so later calls cost
 * nothing and the references stay valid until the program ends.
 */
#include "VocabularyTables.h"

namespace VocabularyTables
{
const McpNames& controllerNames()
{
    // The lambda runs once, when the static is initialised, even if several threads call at the
    // same moment.
    static const auto names = []
    {
        struct Named { int number; const char* name; };
        // Listed by number because the set has gaps. Order does not matter for the result, but a
        // number given twice would keep the later name.
        constexpr Named named[] {
            { 0, "Bank MSB*(GS)" },
            { 1, "Modulation(GM)" },
            { 2, "Breath" },
            { 4, "Foot Pedal" },
            { 5, "Portamento Time(GM)" },
            { 6, "Data Entry MSB(GM)" },
            { 7, "Volume*(GM)" },
            { 8, "Balance(GM)" },
            { 10, "Pan(GM)" },
            { 11, "Expression*(GM)" },
            { 16, "Pan.1" },
            { 17, "Pan.2" },
            { 18, "Pan.3" },
            { 19, "Pan.4" },
            { 20, "Pan.5" },
            { 21, "Pan.6" },
            { 22, "Pan.7" },
            { 23, "Pan.8" },
            { 38, "Data Entry LSB" },
            { 64, "Hold Pedal #1*(GM)" },
            { 65, "Portamento(Gs)" },
            { 66, "Sostenuto(Gs)" },
            { 67, "Soft Pedal(Gs)" },
            { 68, "Legato Pedal" },
            { 69, "Hold Pedal #2" },
            { 70, "Sound Variation" },
            { 71, "Sound Timbre" },
            { 72, "Sound Release Time" },
            { 73, "Sound Attack Time" },
            { 74, "Sound Brightness" },
            { 75, "Sound Control #6" },
            { 76, "Sound Control #7" },
            { 77, "Sound Control #8" },
            { 78, "Sound Control #9" },
            { 79, "Sound Control #10" },
            { 80, "GP Control #5" },
            { 81, "GP Control #6" },
            { 82, "GP Control #7" },
            { 83, "GP Control #8" },
            { 84, "Portamento Control(GS)" },
            { 91, "Reverb Level(GS)" },
            { 92, "Tremolo Depth" },
            { 93, "Chorus Level(GS)" },
            { 94, "Celeste Depth" },
            { 95, "Phaser Depth" },
            { 96, "Data Increment" },
            { 97, "Data Decrement" },
            { 98, "Non-RPN*Param LSB(GS)" },
            { 99, "Non-RPN*Param MSB(GS)" },
            { 100, "RPN*Parameter LSB(GM)" },
            { 101, "RPN*Parameter MSB(GM)" },
            { 120, "All Sound Off*(GS)" },
            { 121, "Reset All Contorllers(GM)" },
            { 122, "Local On/Off" },
            { 123, "All Notes Off*(GM)" },
            { 124, "Omni Mode Off" },
            { 125, "Omni Mode On" },
            { 126, "Mono Mode On" },
            { 127, "Poly Mode On" },
        };

        McpNames t;
        // Fills the gaps before the known names go in, so controllers 3 and 9, for example, read
        // "--" and not an empty text.
        t.fill ("--");

        // The number is the index, so it must lie inside McpNames; the highest one used is 127.
        for (const auto& n : named)
            t[(size_t) n.number] = n.name;

        return t;
    }();

    return names;
}

// In HUI function order, which is the order of the HUI address table.
const std::array<juce::String, huiFunctionCount>& huiFunctionNames()
{
    // The position in this list is the function index, so inserting or removing a name shifts all
    // that follow it. Index 0 is the empty name. The eight channel strips come next with six names
    // each, strip n starting at 6 * (n - 1) + 1: "Touch.3" is 13 and "Sel.3" is 17. They end at
    // 48, and "Ctrl" is 49. "Trim" occurs twice, at 98 and 104, so a name cannot serve as a key
    // back to its index. A list shorter than huiFunctionCount still compiles and leaves empty
    // names at the end.
    static const std::array<juce::String, huiFunctionCount> names {
        "",
        "Touch.1", "Mute.1", "Solo.1", "Mon.1", "Sel.1", "Rec.1",
        "Touch.2", "Mute.2", "Solo.2", "Mon.2", "Sel.2", "Rec.2",
        "Touch.3", "Mute.3", "Solo.3", "Mon.3", "Sel.3", "Rec.3",
        "Touch.4", "Mute.4", "Solo.4", "Mon.4", "Sel.4", "Rec.4",
        "Touch.5", "Mute.5", "Solo.5", "Mon.5", "Sel.5", "Rec.5",
        "Touch.6", "Mute.6", "Solo.6", "Mon.6", "Sel.6", "Rec.6",
        "Touch.7", "Mute.7", "Solo.7", "Mon.7", "Sel.7", "Rec.7",
        "Touch.8", "Mute.8", "Solo.8", "Mon.8", "Sel.8", "Rec.8",
        "Ctrl", "Shift /Add", "Option /All?", "Undo", "Control /Clutch", "Alt", "Save", "Mix",
        "Edit", "Transpt", "Mem Lock", "Alt View", "1<", "<<8", ">1", "8>>",
        "Output", "Input", "Pan", "Send E", "Send D", "Send C", "Send B", "Send A",
        "Assign", "Default", "Suspend", "Flip", "Up", "Right", "Zoom", "Left",
        "Down", "Scrub", "Rewind", "Fast FWD", "Stop", "Play", "Rec", "RTZ",
        "End", "Online", "Loop", "Q Punch", "Pre", "IN", "OUT", "Post",
        "Enter", "Trim", "Latch", "Read /Off", "Off", "Write", "Touch", "Trim",
        "Auto", "Paste", "Cut", "Clear", "Copy", "Separate", "Esc/ Cancel", "Plug-in Assign",
        "Bypass", "Compare"
    };

    return names;
}
}
