/*
 * Turns a click on a surface id into a SurfaceClick value without touching any button.
 * clickOnSurface first lets clickOnAnything choose the handler: a control's place, then the layer,
 * bank and jog-mode ids, then a plain selection. The handlers work on a copy of the current state
 * and gather the lit ids and the groups to bind again. Back in clickOnSurface, the selection is
 * checked against the map and the jog-wheel light is derived from the finished list.
 */
#include "SurfaceClick.h"
#include <algorithm>

namespace
{
    using namespace ControlIds;

    SurfaceClick clickOnControl (const SelectionState& current, int id, const SurfacePlace& place)
    {
        SurfaceClick click;
        auto& s = click.state;
        // Starting from the whole current state keeps the remembered pages and positions of the
        // groups this click does not concern.
        s = current;
        s.selectedControl = id;
        click.lit = { id };

        switch (place.group)
        {
            case SurfaceGroup::channelButtons:
                // The comparison has to come before the assignment below, or a layer change would
                // go unnoticed. Control 12 lives on layer 1 at position 3, so from layer 0 it asks
                // for a rebind and lights 12 and 101.
                if (s.currentLayer != place.layer)
                    click.rebind.push_back (SurfaceGroup::channelButtons);

                s.currentLayer = place.layer;
                s.channelPosition = place.position;
                click.lit.push_back (EditorButtonIds::layerButton (s.currentLayer));
                break;

            case SurfaceGroup::knobs:
                if (s.upperKnobBank != place.upperBank)
                    click.rebind.push_back (SurfaceGroup::knobs);

                s.upperKnobBank = place.upperBank;
                s.knobPosition = place.position;
                click.selectedTakesFocus = false;

                if (s.upperKnobBank)
                    click.lit.push_back (EditorButtonIds::bank);
                break;

            case SurfaceGroup::jogButtons:
                // Two modes show the same pair, so place.jogMode alone cannot tell whether a
                // change is needed. Key 69 in mode 2 stays there and lights 109; from mode 3 it
                // moves to mode 1 and lights 108.
                if (! jogModeShows (s.jogMode, id))
                {
                    s.jogMode = place.jogMode;
                    click.rebind.push_back (SurfaceGroup::jogButtons);
                }

                // Both jog buttons stand for the jog wheel, and lighting its id lights both.
                if (id != jogWheel)
                {
                    // The jog wheel's place has position 0 by default, so storing it for the wheel
                    // too would overwrite the remembered side.
                    s.jogSide = place.position;
                    click.lit.push_back (EditorButtonIds::jogModeButton (s.jogMode));
                }

                click.selectedTakesFocus = false;
                break;

            case SurfaceGroup::navigationButtons:
            case SurfaceGroup::transportButtons:
            case SurfaceGroup::sideButtons:
            case SurfaceGroup::ownButtons:
            case SurfaceGroup::offSurface:
            // These groups have no pages, so only the selection and the light change.
            default:
                break;
        }

        return click;
    }

    // A layer, bank or jog-mode button switches its group's page; the group's button at the
    // remembered position is then selected and takes the focus.
    SurfaceClick pageSwitch (const SelectionState& next, SurfaceGroup group, SelectedButton selected, int selectedControl)
    {
        SurfaceClick click;
        click.state = next;
        click.state.selectedControl = selectedControl;
        click.selectedButton = selected;
        click.lit = { selectedControl };
        click.rebind = { group };
        return click;
    }

    SurfaceClick clickOnLayer (SelectionState s, int layer)
    {
        // The layer must be set before channelControlId reads it. Layer 2 with remembered position
        // 3 selects 8 * 2 + 3 + 1 = 20 and lights 20 and 102.
        s.currentLayer = layer;
        auto click = pageSwitch (s, SurfaceGroup::channelButtons, SelectedButton::channelButton,
                                 s.channelControlId (s.channelPosition));
        click.lit.push_back (EditorButtonIds::layerButton (layer));
        return click;
    }

    SurfaceClick clickOnBank (SelectionState s)
    {
        // The position survives the flip: at position 5, control 64 in the lower bank becomes 73
        // in the upper one.
        s.upperKnobBank = ! s.upperKnobBank;
        auto click = pageSwitch (s, SurfaceGroup::knobs, SelectedButton::knobButton, s.knobControlId (s.knobPosition));

        if (s.upperKnobBank)
            click.lit.push_back (EditorButtonIds::bank);

        return click;
    }

    // The button of the jog mode in use switches jog mode off again.
    SurfaceClick clickOnJogMode (SelectionState s, int jogMode)
    {
        // Pressing 110 while mode 3 is on gives mode 0, so the selection becomes the jog wheel and
        // no mode button is lit.
        s.jogMode = jogMode == s.jogMode ? 0 : jogMode;
        auto click = pageSwitch (s, SurfaceGroup::jogButtons, SelectedButton::jogButton, s.jogControlId (s.jogSide));

        if (s.jogMode != 0)
            click.lit.push_back (EditorButtonIds::jogModeButton (s.jogMode));

        return click;
    }
}

namespace
{
    SurfaceClick clickOnAnything (const SelectionState& current, int id);
}

SurfaceClick clickOnSurface (const SelectionState& current, int id, const MapHasControl& mapHas)
{
    auto click = clickOnAnything (current, id);
    auto& selected = click.state.selectedControl;

    // An empty mapHas skips the test, and isControlId keeps editor-only ids such as 106 from being
    // looked up in the map. Only the selection is cleared; the lit ids stay.
    if (mapHas && isControlId (selected) && ! mapHas (selected))
        selected = 0;

    click.bothJogButtonsLit = std::find (click.lit.begin(), click.lit.end(), ControlIds::jogWheel) != click.lit.end();
    return click;
}

namespace
{
SurfaceClick clickOnAnything (const SelectionState& current, int id)
{
    if (const auto place = placeOfControl (id))
        return clickOnControl (current, id, *place);

    if (EditorButtonIds::isLayerButton (id))
        return clickOnLayer (current, EditorButtonIds::layerOf (id));

    if (id == EditorButtonIds::bank)
        return clickOnBank (current);

    if (EditorButtonIds::isJogModeButton (id))
        return clickOnJogMode (current, EditorButtonIds::jogModeOf (id));

    // Any other button is selected as it is. A button bound to no control carries 0, which
    // names no button to light by id.
    SurfaceClick click;
    click.state = current;
    click.state.selectedControl = id;

    if (id != 0)
        click.lit = { id };

    return click;
}
}
