/*
 * Translates between places on the surface and lists of control ids, and words those lists as
 * titles. Going one way, a group, layer or bank is turned into a place whose positions are walked
 * to collect ids; going the other, each id is looked up as a place to see whether the list forms a
 * run. Paste groups take their layer and bank from the selection passed in, while a series takes
 * them from the control it starts at. No state is kept between calls.
 */
#include "ControlGroups.h"
#include "../../model/Typography.h"
#include "../../surface/ControlTitles.h"
#include "../../surface/SurfacePlace.h"
#include <algorithm>
#include <optional>

namespace
{
    // The members of a place's group page from position `from` to `to` (exclusive), in id order.
    std::vector<int> membersOf (SurfacePlace place, int from, int to)
    {
        std::vector<int> ids;

        for (int position = from; position < to; ++position)
        {
            // `place` is the function's own copy, so only the position changes; the layer and bank
            // set by the caller hold for the whole walk.
            place.position = position;

            // An id of 0 means no control at that position. It is skipped, so the result can be
            // shorter than to - from.
            if (const auto id = controlAt (place); id != 0)
                ids.push_back (id);
        }

        return ids;
    }

    std::vector<int> fixedGroup (SurfaceGroup group)
    {
        return membersOf (SurfacePlace::in (group, 0), 0, groupSize (group));
    }

    // The knob turns (0-3) or their pushes (4-7) of one bank.
    std::vector<int> bankRow (bool upperBank, bool pushes)
    {
        auto place = SurfacePlace::in (SurfaceGroup::knobs, 0);
        place.upperBank = upperBank;
        // Turns and pushes share one page, the pushes following the turns, so a push row starts
        // knobsPerBank positions further on.
        const auto first = pushes ? ControlIds::knobsPerBank : 0;
        return membersOf (place, first, first + ControlIds::knobsPerBank);
    }

    std::vector<int> layerRow (int layer)
    {
        auto place = SurfacePlace::in (SurfaceGroup::channelButtons, 0);
        place.layer = layer;
        return membersOf (place, 0, ControlIds::channelsPerLayer);
    }

    // The controls of the group `id` belongs to, for a series; empty for none.
    std::vector<int> seriesGroupOf (int id)
    {
        const auto place = placeOfControl (id);

        if (! place.has_value())
            return {};

        switch (place->group)
        {
            case SurfaceGroup::channelButtons:    return layerRow (place->layer);
            // The position tells a push from a turn: with four knobs in a bank, position 5 is a
            // push and gives the row 4–7, never the turns beside it.
            case SurfaceGroup::knobs:             return bankRow (place->upperBank, place->position >= ControlIds::knobsPerBank);
            case SurfaceGroup::transportButtons:
            case SurfaceGroup::sideButtons:       return fixedGroup (place->group);
            case SurfaceGroup::navigationButtons:
            case SurfaceGroup::jogButtons:
            case SurfaceGroup::ownButtons:
            case SurfaceGroup::offSurface:
            default:                              return {};
        }
    }

    // "a–b" of the positions (1-based), or "a" for one.
    juce::String positions (int first, int last)
    {
        return first == last ? juce::String (first) : juce::String (first) + enDash + juce::String (last);
    }

    // The title of a run of consecutive members of one group page, if the controls are one.
    std::optional<juce::String> runTitle (const std::vector<int>& controls)
    {
        // Needs at least one control; controlsTitle deals with empty and single lists before it
        // calls this.
        const auto first = placeOfControl (controls.front());
        const auto last = placeOfControl (controls.back());

        if (! first || ! last || first->group != last->group)
            return std::nullopt;

        // Consecutive in id order, all on the first one's page.
        for (size_t i = 1; i < controls.size(); ++i)
        {
            const auto place = placeOfControl (controls[i]);

            // Control i must sit exactly i positions after the first, so gaps, duplicates and
            // reversed lists are no run. Positions 0, 1, 3 fail at the third, where 2 is expected.
            if (! place || place->group != first->group || place->layer != first->layer
                || place->upperBank != first->upperBank || place->position != first->position + (int) i)
                return std::nullopt;
        }

        const auto from = first->position + 1, to = last->position + 1;

        switch (first->group)
        {
            case SurfaceGroup::channelButtons:
                return "Channel " + positions (from, to) + ", layer " + juce::String (first->layer + 1);

            case SurfaceGroup::knobs:
            {
                const auto pushes = first->position >= ControlIds::knobsPerBank;

                // Positions 2–5 are consecutive on the page but run from turns into pushes, and no
                // single title fits both.
                if (pushes != (last->position >= ControlIds::knobsPerBank))
                    return std::nullopt;

                // Pushes are numbered from 1 again. Positions 5–7 of the upper bank give 6 and 8,
                // less 4, hence "Knob push 2–4, upper bank".
                const auto shift = pushes ? ControlIds::knobsPerBank : 0;
                return juce::String (pushes ? "Knob push " : "Knob ") + positions (from - shift, to - shift)
                     + (first->upperBank ? ", upper bank" : ", lower bank");
            }

            case SurfaceGroup::sideButtons:
                return "Side button " + positions (from, to);

            // These groups get no numbered title, so controlsTitle names their first and last
            // control instead.
            case SurfaceGroup::navigationButtons:
            case SurfaceGroup::transportButtons:
            case SurfaceGroup::jogButtons:
            case SurfaceGroup::ownButtons:
            case SurfaceGroup::offSurface:
            default:
                return std::nullopt;
        }
    }
}

std::vector<int> controlsOf (PasteGroup group, const SelectionState& state)
{
    switch (group)
    {
        case PasteGroup::layerChannels:  return layerRow (state.currentLayer);
        case PasteGroup::allChannels:
        {
            std::vector<int> ids;

            for (int layer = 0; layer < ControlIds::layerCount; ++layer)
                for (auto id : layerRow (layer))
                    ids.push_back (id);

            return ids;
        }
        case PasteGroup::bankKnobs:      return bankRow (state.upperKnobBank, false);
        case PasteGroup::transport:      return fixedGroup (SurfaceGroup::transportButtons);
        case PasteGroup::side:
        default:                         return fixedGroup (SurfaceGroup::sideButtons);
    }
}

juce::String pasteGroupTitle (PasteGroup group, const SelectionState& state)
{
    switch (group)
    {
        case PasteGroup::layerChannels:  return "Channel buttons of layer " + juce::String (state.currentLayer + 1);
        // The id of the last channel button serves as their count, which holds only while these
        // ids run from 1 without a gap.
        case PasteGroup::allChannels:    return "All " + juce::String (ControlIds::lastChannelStripButton) + " channel buttons";
        // The first part must be a juce::String, since two plain character literals cannot be
        // joined with +.
        case PasteGroup::bankKnobs:      return juce::String ("Knobs of the ") + (state.upperKnobBank ? "upper" : "lower") + " bank";
        case PasteGroup::transport:      return "Transport buttons";
        case PasteGroup::side:
        default:                         return "Side buttons";
    }
}

std::vector<int> seriesFrom (int id)
{
    auto group = seriesGroupOf (id);
    const auto at = std::find (group.begin(), group.end(), id);

    // Also covers a control without a series group: its group is empty, so the search ends where
    // it began.
    if (at == group.end())
        return {};

    // Builds the vector from the iterator range, starting with `id` itself: from the third of four
    // knobs, the third and fourth remain.
    return { at, group.end() };
}

juce::String controlsTitle (const std::vector<int>& controls)
{
    if (controls.empty())
        return {};

    if (controls.size() == 1)
        return controlTitle (controls.front());

    if (const auto run = runTitle (controls))
        return *run;

    return controlTitle (controls.front()) + " to " + controlTitle (controls.back());
}
