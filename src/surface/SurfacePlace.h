#pragma once

#include <optional>

// Where each of the device's controls lives on the editor's surface: the group of buttons that
// shows it, which page of the group (layer, knob bank, jog mode) and its position there. The
// surface binds its buttons by it, a click's selection follows it, and controls are named by it.

enum class SurfaceGroup
{
    channelButtons,     // 1-40: eight buttons showing one of five layers
    navigationButtons,  // 41-44: drawn, but the surface keeps their clicks to itself
    transportButtons,   // 45, 46 and 48-53, in the surface's order
    sideButtons,        // 55-60
    knobs,              // eight buttons showing one of two banks: four knobs over their four pushes
    jogButtons,         // two buttons: both the jog wheel in jog mode 0, else a pair of jog keys
    ownButtons,         // a button each: record arm 47, main knob push 62, enter 67, main knob 76,
                        // fader touch 86, fader 87
    offSurface          // 54 and 61: the device has them, the surface has no button for them
};

struct SurfacePlace
{
    SurfaceGroup group = SurfaceGroup::ownButtons;
    int position = 0;        // within the group, on its page: knobs 0-3, their pushes 4-7
    int layer = 0;           // channel buttons: 0-4
    bool upperBank = false;  // knobs
    int jogMode = 0;         // jog buttons: the first jog mode that shows the control
                             // (0: the jog wheel; 1 or 3: a pair of jog keys)

    static SurfacePlace in (SurfaceGroup group, int position);
};

// Where control `id` lives; nothing for a number outside 1-87.
std::optional<SurfacePlace> placeOfControl (int id);

// The control at a place, the reverse of placeOfControl; 0 where none lives.
int controlAt (const SurfacePlace&);

// The number of buttons of a group (one page of it).
int groupSize (SurfaceGroup);

// Whether jog mode `jogMode` (0-4) shows control `id` on the jog buttons.
bool jogModeShows (int jogMode, int id);
