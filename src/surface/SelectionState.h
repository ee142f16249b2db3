#pragma once

#include "../model/Controls.h"

// Which control a shared surface button stands for, and which control the editor works on.
// The device has fewer physical buttons than controls: eight channel buttons show one of five
// layers, eight knob buttons one of two banks, two jog buttons the jog wheel or a pair of jog keys.
struct SelectionState
{
    int selectedControl = 0;     // 0: nothing selected
    int currentLayer = 0;        // 0-4: layer L shows controls 8L + 1 to 8L + 8
    int channelPosition = 0;     // 0-7
    bool upperKnobBank = false;  // false: 77-80 and 63-66; true: 81-84 and 72-75
    int knobPosition = 0;        // 0-7
    int jogMode = 0;             // 0: jog wheel (85); 1, 2: jog keys 68, 69; 3, 4: jog keys 70, 71
    int jogSide = 0;             // 0 or 1

    int channelControlId (int position) const;
    int knobControlId (int position) const;
    int jogControlId (int side) const;

    // The flag the model's HUI readers and edits take for jog-wheel-kind controls.
    bool jogUsesControlTable() const { return jogMode != 0; }
};

// Fixed ids of the surface's editor-only buttons, which stand for no control: the panel tells
// them apart by these ids.
namespace EditorButtonIds
{
    constexpr int firstLayer = 100;     // 100-104: layers 0-4
    constexpr int bank = 105;
    constexpr int lock = 106;
    constexpr int firstJogMode = 108;   // 108-111: jog modes 1-4

    constexpr int layerOf (int id)      { return id - firstLayer; }
    constexpr int layerButton (int layer) { return firstLayer + layer; }
    constexpr bool isLayerButton (int id) { return id >= firstLayer && id < firstLayer + ControlIds::layerCount; }

    constexpr int jogModeOf (int id)    { return id - firstJogMode + 1; }
    constexpr int jogModeButton (int jogMode) { return firstJogMode + jogMode - 1; }
    constexpr bool isJogModeButton (int id) { return id >= firstJogMode && id <= jogModeButton (ControlIds::jogModeCount); }
}
