#pragma once

// The parts of the editor's panel that F6 and Shift+F6 move the keyboard between, in the order
// they come: the surface, the two protocol choosers, the three lists, the command row.
enum class PanelRegion { surface, choosers, lists, commands };

constexpr int panelRegionCount = 4;

// The region after (or, going back, before) `from`, round the panel.
constexpr PanelRegion regionAfter (PanelRegion from, bool forward)
{
    return (PanelRegion) (((int) from + (forward ? 1 : panelRegionCount - 1)) % panelRegionCount);
}
