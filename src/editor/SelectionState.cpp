/*
 * Turns a position on the surface into a control id, using the current layer, knob bank or jog
 * mode.
 */
#include "SelectionState.h"
#include "../model/Controls.h"

using namespace ControlIds;

int SelectionState::channelControlId (int position) const
{
    // Ids start at 1: layer 2, position 3 gives 20.
    return 8 * currentLayer + position + 1;
}

int SelectionState::knobControlId (int position) const
{
    if (position < knobsPerBank)
        return (upperKnobBank ? firstUpperKnob : firstLowerKnob) + position;

    // Positions from knobsPerBank upwards are pushes, counted from zero again.
    return (upperKnobBank ? firstUpperKnobPush : firstLowerKnobPush) + position - knobsPerBank;
}

int SelectionState::jogControlId (int side) const
{
    if (jogMode == 0)
        return jogWheel;

    return (jogMode <= 2 ? firstJogKey : thirdJogKey) + side;
}
