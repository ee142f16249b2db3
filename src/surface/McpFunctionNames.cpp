/*
 * Builds one table of note names for each MCP layout and hands out the one asked for. buildLayouts
 * fills a table in three passes: computed names for the channel strips at notes 0 to 39, names
 * common to all layouts, then names that vary by layout. The last two lists together cover notes
 * 40 to 114 without overlap. mcpFunctionNames keeps the finished tables in a static and selects by
 * the layout's numeric value.
 */
#include "VocabularyTables.h"

namespace VocabularyTables
{
namespace
{
    // The group indexes the words directly and must be 0 to 4. buildLayouts keeps to that by
    // passing note / 8 for notes below 40.
    const char* strip (bool mackieStyle, int group)
    {
        // The two lists must keep the same order, since one group number selects from either. They
        // differ in capitals for the first four words, while "Mon" is the same in both.
        constexpr const char* mackieWords[] { "Rec", "Solo", "Mute", "Sel", "Mon" };
        constexpr const char* otherWords[] { "REC", "SOLO", "MUTE", "SEL", "Mon" };
        return mackieStyle ? mackieWords[group] : otherWords[group];
    }

    // Names shared by every layout.
    struct SharedName { int note; const char* name; };
    // A note belongs either here or in layoutRows. If it stood in both, the name from layoutRows
    // would win, because that list is applied later.
    constexpr SharedName sharedNames[] {
        { 46, "<<8" }, { 47, "8>>" }, { 50, "Flip" }, { 91, "Rewind" }, { 92, "FastFwd" }, { 93, "Stop" },
        { 94, "Play" }, { 96, "Up" }, { 97, "Down" }, { 98, "Left" }, { 99, "Right" }, { 100, "Zoom" },
        { 101, "Scrub" }, { 104, "Touch.1" }, { 105, "Touch.2" }, { 106, "Touch.3" }, { 107, "Touch.4" },
        { 108, "Touch.5" }, { 109, "Touch.6" }, { 110, "Touch.7" }, { 111, "Touch.8" }, { 112, "Touch.M" }
    };

    // Notes whose names differ between the layouts, one column per layout in McpLayout order:
    // mackie, logic, live, samplitude, reaper, studioOne, reason, sonar, bitwig, audition.
    struct LayoutRow { int note; const char* names[mcpLayoutCount]; };
    // The column is chosen by the layout's number, so a name added or dropped in the middle of a
    // row moves the later ones to the wrong layout, and the compiler accepts a row that is too
    // short. An empty text means the layout has no name for that note: note 48 is "1<" in the
    // first nine layouts and empty in the last. A new layout needs a column in every row, as well
    // as a new mcpLayoutCount.
    constexpr LayoutRow layoutRows[] {
        { 40, { "Page<<", "Track", "I/O", "Track", "", "", "Page Up", "Page<<", "Track", "Page<<" } },
        { 41, { "Page>>", "Send", "Send", "AuxSend", "", "Send", "Page Down", "Page>>", "Send", "Page>>" } },
        { 42, { "Pan", "Pan/ Surrnd", "Pan", "Pan", "Pan", "Pan", "Pan", "Pan", "Pan", "Pan" } },
        { 43, { "Ins", "Plug-in", "Instrument Rack", "Plugins", "Plug-in", "Plug-in", "Plugin", "Ins", "Device", "Ins" } },
        { 44, { "EQ", "EQ", "", "EQ", "", "", "EQ", "EQ", "PageUp", "EQ" } },
        { 45, { "FX-Send", "Instrmt", "", "", "", "FX", "FX Send", "FX-Send", "PageDwn", "FX-Send" } },
        { 48, { "1<", "1<", "1<", "1<", "1<", "1<", "1<", "1<", "1<", "" } },
        { 49, { ">1", ">1", ">1", ">1", ">1", ">1", ">1", ">1", ">1", "" } },
        { 51, { "Edit", "Global View", "Return Track", "Mixer", "", "Global View", "Edit", "Edit", "", "Edit" } },
        { 52, { "Name/Value", "Name/ Value", "Name/Value", "Name/Value", "Name/Value", "Name/Value", "Name/Value", "Name/Value", "Name/Value", "Name/Value" } },
        { 53, { "SMPTE/Beats", "SMPTE/ Beats", "SMPTE/Beats", "SMPTE/Beats", "SMPTE/Beats", "SMPTE/Beats", "SMPTE/Beats", "SMPTE/Beats", "Tempo/Ticks", "SMPTE/Beats" } },
        { 54, { "F1", "F1", "", "Marker1", "F1", "F1", "F1", "F1", "F1", "F1" } },
        { 55, { "F2", "F2", "", "Marker2", "F2", "F2", "F2", "F2", "F2", "F2" } },
        { 56, { "F3", "F3", "", "Marker3", "F3", "F3/Mixer", "F3", "F3", "F3", "F3" } },
        { 57, { "F4", "F4", "", "Marker4", "F4", "F4", "F4", "F4", "F4", "F4" } },
        { 58, { "F5", "F5", "", "Marker5", "F5", "F5", "F5", "F5", "F5", "F5" } },
        { 59, { "F6", "F6", "", "Marker6", "F6", "F6", "F6", "F6", "", "F6" } },
        { 60, { "F7", "F7", "", "Marker7", "F7", "F7", "F7", "F7", "", "F7" } },
        { 61, { "F8", "F8", "", "Marker8", "F8", "F8", "F8", "F8", "", "F8" } },
        { 62, { "1", "MIDI Tracks", "", "", "", "", "MIDI TRACKS", "", " Note Editor", "View" } },
        { 63, { "2", "Inputs", "", "", "", "", "INPUTS", "", " Auto Editor", "" } },
        { 64, { "3", "Audio Tracks", "", "", "", "Audio Tracks", "TRACKS", "", "Toggle Device", "" } },
        { 65, { "4", "Instrumt", "", "", "", "Instrument", "INSTRUMENT", "", "Mixer", "" } },
        { 66, { "5", "AUX", "", "", "", "Aux", "AUX", "", "", "" } },
        { 67, { "6", "Busses", "", "PrevObj", "", "Busses", "BUSSES", "", "", "" } },
        { 68, { "7", "Outputs", "", "NextObj", "", "Master", "OUTPUTS", "", "", "" } },
        { 69, { "8", "User", "", "", "", "User", "USER", "", "Browser", "" } },
        { 70, { "Undo", "Shift", "", "Ctrl", "Shift", "Shift", "Undo", "Undo", "Shift", "Mixer" } },
        { 71, { "Redo", "Option", "", "Option", "Option", "", "Option", "Redo", "Option", "Redo" } },
        { 72, { "Save", "CTRL", "", "", "Ctrl", "", "Save", "Save", "", "Track EQ" } },
        { 73, { "", "CMD/ALT", "", "Cmd/Alt", "Cmd/Alt", "", "Cmd/Alt", "", "", "" } },
        { 74, { "Read", "Read/Off", "View Selector", "Read/Off", "Read", "Read", "Read", "Read/Off", "Read/Off", "" } },
        { 75, { "Write", "Write", "Track / Clip", "Write", "Write", "Write", "Write", "Snapshot", "Write", "" } },
        { 76, { "Sends", "Trim", "Undo", "Undo", "Trim", "Latch", "Trim", "", "Trim", "" } },
        { 77, { "Project", "Touch", "Show/Hid Browser", "Latch", "Touch", "Touch", "AUTOMATION:TOUCH", "", "Touch", "" } },
        { 78, { "Mixer", "Latch", "Show/Clp Detail", "Touch", "Latch", "", "", "Mixer", "Latch", "Metronome" } },
        { 79, { "Motors", "Group", "", "Trim", "", "", "Motors", "Motor", "", "Motor" } },
        { 80, { "VSTi", "Save", "Redo", "", "Save", "Save", "VST", "VSTi", "", "VSTi" } },
        { 81, { "Master", "Undo", "Draw Mode", "Reduce", "Undo", "Undo", "Master", "Master", "Undo", "Master" } },
        { 82, { "", "Cancel", "Add", "", "", "Cancel", "Cancel", "", "Cancel", "" } },
        { 83, { "Shift", "Enter", "Follow", "Save", "", "Enter", "Mixer", "Shift", "Enter", "Shift" } },
        { 84, { "Trnspt<", "Marker", "Prev", "Marker Mode", "Marker Mode", "Marker Mode", "Marker", "Trnspt<", "", "Trnspt<" } },
        { 85, { "Trnspt>", "Nudge", "Next", "Object", "Normal", "", "Nudge", "Trnspt>", "", "Trnspt>" } },
        { 86, { "Loop", "Loop", "Loop", "Loop", "Loop", "Loop", "", "", "Loop", "Loop" } },
        { 87, { "Punch", "Drop", "Punch In", "Punch", "Record Mode", "Auto Punch", "Drop", "Punch", "", "Punch" } },
        { 88, { "Prev", "Replace", "Punch Out", "", "", "", "Prev", "Prev", "OVR", "Prev" } },
        { 89, { "Add", "Click", "Start", "Click", "Metronm", "Metronm", "Loop", "Loop", "Metronm", "Add" } },
        { 90, { "Next", "Solos", "End", "", "Solos", "Solos", "Next", "Next", "Groove", "Next" } },
        { 95, { "Record", "Record", "Record", "Record", "Record", "Record/AddMark", "Record", "Record", "Record", "Record" } },
        { 102, { "Usr B", "User B", "", "", "", ">/||", "", "Usr B", "", "Usr B" } },
        { 103, { "Usr A", "User A", "", "", "", "", "", "Usr A", "", "Usr A" } },
        { 113, { "SMPTE LED", "", "", "", "", "", "", "SMPTE LED", "", "SMPTE LED" } },
        { 114, { "Beats LED", "", "", "", "", "", "", "Beats LED", "", "Beats LED" } },
    };

    std::array<McpNames, mcpLayoutCount> buildLayouts()
    {
        // The names start as empty strings, and notes above 114 stay that way because no pass
        // writes to them. This differs from controllerNames, where the gaps read "--".
        std::array<McpNames, mcpLayoutCount> layouts;

        for (int layout = 0; layout < mcpLayoutCount; ++layout)
        {
            // A reference, so the passes below write into the result and not into a copy.
            auto& names = layouts[(size_t) layout];
            // Decides the strip wording for the whole layout: "Rec.1" in these two, "REC.1" in the
            // others.
            const bool mackieStyle = layout == (int) McpLayout::mackie || layout == (int) McpLayout::logic;

            // Eight channel strips of five buttons each; outside the Mackie and Logic layouts the
            // monitor buttons read "Mon1", without a point.
            for (int note = 0; note < 40; ++note)
            {
                // The notes run through eight channels for one function before the next begins.
                // Note 19 is group 2 and channel 19 % 8 + 1 = 4, which gives "Mute.4" in the
                // Mackie layout and "MUTE.4" in the Live one.
                const auto group = note / 8;
                // The first word is made a juce::String because two plain character pointers
                // cannot be added. The point is left out in just one case, group 4 outside the two
                // Mackie-style layouts: note 32 is "Mon.1" there and "Mon1" elsewhere.
                names[(size_t) note] = juce::String (strip (mackieStyle, group))
                                       + (mackieStyle || group != 4 ? "." : "")
                                       + juce::String (note % 8 + 1);
            }

            // Notes in both lists are used as indexes without a check, so they must lie inside
            // McpNames.
            for (const auto& shared : sharedNames)
                names[(size_t) shared.note] = shared.name;

            // Each row supplies one name per pass of the outer loop, taken from this layout's
            // column.
            for (const auto& row : layoutRows)
                names[(size_t) row.note] = row.names[layout];
        }

        return layouts;
    }
}

const McpNames& mcpFunctionNames (McpLayout layout)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const auto layouts = buildLayouts();
    const auto index = (size_t) layout;
    // Reports a bad layout value in debug builds. In a release build the next line falls back to
    // the first table, and a negative value ends there too, since the cast to size_t makes it very
    // large.
    jassert (index < layouts.size());
    return layouts[index < layouts.size() ? index : 0];
}
}
