#include "SelectionState.h"

int SelectionState::channelControlId (int position) const
{
    return 8 * currentLayer + position + 1;
}

int SelectionState::knobControlId (int position) const
{
    if (position < 4)
        return (upperKnobBank ? 81 : 77) + position;

    return (upperKnobBank ? 72 : 63) + position - 4;
}

int SelectionState::jogControlId (int side) const
{
    if (jogMode == 0)
        return 85;

    return (jogMode <= 2 ? 68 : 70) + side;
}

SelectionState& selectionState()
{
    static SelectionState state;
    return state;
}
