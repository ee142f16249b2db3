/*
 * Each lookup combines a button position with the page held in the state and asks controlAt, so a
 * position outside the group gives 0.
 */
#include "SelectionState.h"
#include "SurfacePlace.h"

int SelectionState::channelControlId (int position) const
{
    auto place = SurfacePlace::in (SurfaceGroup::channelButtons, position);
    place.layer = currentLayer;
    return controlAt (place);
}

int SelectionState::knobControlId (int position) const
{
    auto place = SurfacePlace::in (SurfaceGroup::knobs, position);
    place.upperBank = upperKnobBank;
    return controlAt (place);
}

int SelectionState::jogControlId (int side) const
{
    auto place = SurfacePlace::in (SurfaceGroup::jogButtons, side);
    // In jog mode 0 both sides give the jog wheel.
    place.jogMode = jogMode;
    return controlAt (place);
}
