#pragma once

#include "ValueLists.h"
#include <array>
#include <optional>
#include <vector>

// Edits of many controls at once, as functions over the model. Copy takes what a control's three
// lists show; Paste makes, in another control, the choices of the same items in its own lists; a
// series pastes numbers counting upwards; a reset puts back the factory's message. What a control
// may take is what its lists offer (ValueLists.h): nothing here writes a control in a way a list
// choice could not, bar the reset, which puts back the factory's table entries. Only the
// user-defined maps can be edited; every function fails on another, changing nothing.

// What an edit of many controls did, as the status line tells it: what was done, or (a failure,
// which changed nothing) why not.
struct EditReport
{
    juce::Result result = juce::Result::ok();
    juce::String text;

    static EditReport of (const juce::Result& failure)   { return { failure, failure.getErrorMessage() }; }
};

// What Copy takes from a control.
struct CopiedAssignment
{
    Protocol protocol = Protocol::usrdefMcp;   // of the map it was copied from
    int control = 0;

    // For each list in list order (type, channel, number): what the item it shows stands for
    // (listItemMeaning). Nothing where the list shows no item and, in the HUI family, for a
    // function whose address is not the control's (a pair of bytes no function names).
    std::array<std::optional<int>, 3> items;

    // The items as a user reads them: "Note", "channel 3", "number 60";
    // "Value1 0x00", "Value2 0x42", "function REC/RDY 1".
    std::array<juce::String, 3> itemTexts;
};

// The first part of every refusal and report: "Paste", "Paste to group", "Fill series", ...
// Fails, saying the map is read-only, under a protocol whose lists cannot be edited.
juce::Result checkEditable (const OrvPlus&, const juce::String& operation);

// Control id's assignment as its lists show it under the current protocol.
CopiedAssignment copyAssignment (const OrvPlus&, int id);

// "Note 60, channel 3"; "REC/RDY 1 (0x00 0x42)"; "Value1 0x05, Value2 0x43".
juce::String assignmentText (const CopiedAssignment&);

// Whether every target can take the copy: fails, naming the first control whose list lacks an
// item ("Paste: a knob takes no Value1 0x00") or the other family ("Paste: a User Define (HUI)
// map takes no Note").
juce::Result checkPaste (const OrvPlus&, const CopiedAssignment&, const std::vector<int>& targets,
                         const juce::String& operation = "Paste");

// The copy into each target in order, as choosing the same items in its lists in list order
// would; when checkPaste fails nothing changes.
juce::Result pasteAssignment (OrvPlus&, const CopiedAssignment&, const std::vector<int>& targets,
                              const juce::String& operation = "Paste");

// The highest data number a series may reach.
constexpr int highestSeriesNumber = 127;

// Whether the controls can take a series: usrdef-mcp only; start 0-127, step 1 or more, and
// start + step × (count − 1) at most 127 ("Fill series: Note 124–131 would pass 127").
juce::Result checkSeries (const OrvPlus&, const std::vector<int>& controls, int start, int step);

// Each control gets the first control's type and channel, and the numbers start, start + step,
// ...; when checkSeries fails nothing changes.
juce::Result fillSeries (OrvPlus&, const std::vector<int>& controls, int start, int step);

// What a series writes: "Channel 1–8, layer 2: Note 36–43, channel 1".
juce::String seriesText (const OrvPlus&, const std::vector<int>& controls, int start, int step);

// Whether control id sends its factory message under the current protocol.
bool hasFactoryAssignment (const OrvPlus&, int id);

// Control id back to its factory message under the current protocol.
juce::Result resetControl (OrvPlus&, int id);
