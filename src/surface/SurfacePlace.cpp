/*
 * Converts between control ids and places on the surface, in both directions. Channel buttons,
 * knobs and jog buttons are computed from id ranges because their pages shift the ids; the
 * remaining groups are looked up in fixed tables where the index is the position. placeOfControl
 * and controlAt have to agree on the same ranges and tables, and groupSize supplies the bound that
 * controlAt checks before it computes or indexes anything.
 */
#include "SurfacePlace.h"
#include "../model/Controls.h"

using namespace ControlIds;

namespace
{
    // Groups whose buttons always stand for the same controls, in the surface's order.
    constexpr int navigationIds[] { 41, 42, 43, 44 };
    // 47 and 54 belong to other groups, so a position is not simply the id minus 45: position 2 is
    // control 48.
    constexpr int transportIds[] { 45, 46, 48, 49, 50, 51, 52, 53 };
    constexpr int sideIds[] { 55, 56, 57, 58, 59, 60 };
    constexpr int ownButtonIds[] { recordArm, mainKnobPush, enter, mainKnob, faderTouch, fader };
    constexpr int offSurfaceIds[] { 54, 61 };

    // Points at one of the id arrays above without owning it; those arrays last as long as the
    // program.
    struct FixedGroup
    {
        SurfaceGroup group;
        const int* ids;
        int size;
    };

    // The array's length is deduced from the argument, so adding an id to a table also updates its
    // group's size.
    template <int size>
    constexpr FixedGroup fixed (SurfaceGroup group, const int (&ids)[size]) { return { group, ids, size }; }

    constexpr FixedGroup fixedGroups[] {
        fixed (SurfaceGroup::navigationButtons, navigationIds),
        fixed (SurfaceGroup::transportButtons, transportIds),
        fixed (SurfaceGroup::sideButtons, sideIds),
        fixed (SurfaceGroup::ownButtons, ownButtonIds),
        fixed (SurfaceGroup::offSurface, offSurfaceIds),
    };

    const FixedGroup* fixedGroup (SurfaceGroup group)
    {
        for (const auto& g : fixedGroups)
            if (g.group == group)
                return &g;

        // Reached for the paged groups, which have no table.
        return nullptr;
    }

    constexpr int knobButtonsPerBank = 2 * knobsPerBank;

    // Meaningful only for an id already known to be a jog key: 69 is in the first pair, 70 in the
    // second.
    bool isFirstJogPair (int id) { return id < thirdJogKey; }
}

SurfacePlace SurfacePlace::in (SurfaceGroup group, int position)
{
    SurfacePlace place;
    place.group = group;
    place.position = position;
    return place;
}

std::optional<SurfacePlace> placeOfControl (int id)
{
    if (! isControlId (id))
        return std::nullopt;

    SurfacePlace place;

    if (isChannelStripButton (id))
    {
        place.group = SurfaceGroup::channelButtons;
        // Ids start at 1, hence the subtraction: control 40 gives layer 39 / 8 = 4 and position 39
        // % 8 = 7.
        place.layer = (id - 1) / channelsPerLayer;
        place.position = (id - 1) % channelsPerLayer;
    }
    else if (isBankKnob (id))
    {
        place.group = SurfaceGroup::knobs;
        place.upperBank = id >= firstUpperKnob;
        place.position = id - (place.upperBank ? firstUpperKnob : firstLowerKnob);
    }
    else if (isKnobPush (id))
    {
        place.group = SurfaceGroup::knobs;
        place.upperBank = id >= firstUpperKnobPush;
        // Pushes follow the knobs within a bank, so 73 in the upper bank gets position 4 + 73 - 72
        // = 5.
        place.position = knobsPerBank + id - (place.upperBank ? firstUpperKnobPush : firstLowerKnobPush);
    }
    else if (isJogKey (id))
    {
        place.group = SurfaceGroup::jogButtons;
        place.jogMode = isFirstJogPair (id) ? 1 : 3;
        place.position = id - (isFirstJogPair (id) ? firstJogKey : thirdJogKey);
    }
    else if (id == jogWheel)
    {
        // Position 0 and jog mode 0 are the defaults, which is the wheel's place.
        place.group = SurfaceGroup::jogButtons;
    }
    else
    {
        // A control outside the ranges above must be listed in one of the tables, or it would fall
        // through to the default place, position 0 of ownButtons.
        for (const auto& g : fixedGroups)
            for (int i = 0; i < g.size; ++i)
                if (g.ids[i] == id)
                    return SurfacePlace::in (g.group, i);
    }

    return place;
}

int controlAt (const SurfacePlace& place)
{
    const auto p = place.position;

    // This bound also covers the table access at the end: a group without a table has size 0 and
    // returns here, so fixedGroup is not null there.
    if (p < 0 || p >= groupSize (place.group))
        return 0;

    switch (place.group)
    {
        case SurfaceGroup::channelButtons:
            return place.layer >= 0 && place.layer < layerCount ? channelsPerLayer * place.layer + p + 1 : 0;

        case SurfaceGroup::knobs:
            if (p < knobsPerBank)
                return (place.upperBank ? firstUpperKnob : firstLowerKnob) + p;

            return (place.upperBank ? firstUpperKnobPush : firstLowerKnobPush) + p - knobsPerBank;

        case SurfaceGroup::jogButtons:
            // Mode 0 gives the wheel at both positions, while a mode outside 0-4 gives 0.
            if (place.jogMode <= 0 || place.jogMode > jogModeCount)
                return place.jogMode == 0 ? jogWheel : 0;

            // Modes 1 and 2 share one pair and 3 and 4 the other, so mode 4 at position 1 gives
            // 71.
            return (place.jogMode <= 2 ? firstJogKey : thirdJogKey) + p;

        case SurfaceGroup::navigationButtons:
        case SurfaceGroup::transportButtons:
        case SurfaceGroup::sideButtons:
        case SurfaceGroup::ownButtons:
        case SurfaceGroup::offSurface:
        default:
            return fixedGroup (place.group)->ids[p];
    }
}

int groupSize (SurfaceGroup group)
{
    switch (group)
    {
        case SurfaceGroup::channelButtons:  return channelsPerLayer;
        case SurfaceGroup::knobs:           return knobButtonsPerBank;
        case SurfaceGroup::jogButtons:      return 2;
        case SurfaceGroup::navigationButtons:
        case SurfaceGroup::transportButtons:
        case SurfaceGroup::sideButtons:
        case SurfaceGroup::ownButtons:
        case SurfaceGroup::offSurface:
        default:
            if (const auto* g = fixedGroup (group))
                return g->size;
            return 0;
    }
}

bool jogModeShows (int jogMode, int id)
{
    if (id == jogWheel)
        return jogMode == 0;

    if (! isJogKey (id))
        return false;

    return isFirstJogPair (id) ? (jogMode == 1 || jogMode == 2) : (jogMode == 3 || jogMode == 4);
}
