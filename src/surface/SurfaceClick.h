#pragma once

#include "SelectionState.h"
#include "SurfacePlace.h"
#include <functional>
#include <vector>

// What a click on the editor's surface does, as a value: the panel applies it to its buttons,
// touch to select and `mapora press` ask it where a control's selection takes the surface.

// The surface button that ends up selected: the clicked one, or, after a layer, bank or jog-mode
// click, the member of the re-bound group at the remembered position (the state's
// channelPosition, knobPosition or jogSide).
enum class SelectedButton
{
    clicked,
    channelButton,
    knobButton,
    jogButton
};

struct SurfaceClick
{
    SelectionState state;                 // its selectedControl is the control the lists show
    SelectedButton selectedButton = SelectedButton::clicked;
    bool selectedTakesFocus = true;       // a knob or jog button stays selected without the focus
    std::vector<int> lit;                 // the surface ids lit after the click; every other is dark,
                                          // but the selected button (selectedButton) always lights
    bool bothJogButtonsLit = false;       // in jog mode 0 both jog buttons stand for the jog wheel
    std::vector<SurfaceGroup> rebind;     // groups whose layer, bank or jog mode changed: bound
                                          // again before anything is lit
};

// Whether the map shown has a node for control n. A control a loaded map lacks leaves the button
// that would stand for it bound to nothing, and selecting that button selects no control.
using MapHasControl = std::function<bool (int n)>;

// A click on the surface id `id`: a control (1-87) or an editor-only button (100-111; any other
// number is selected as it is). A control that the state's layer, bank or jog mode does not show
// is brought onto the surface first, so that the click selects whatever control it names; a jog
// key keeps a jog mode that already shows it, else takes the first mode of its pair. Without
// `mapHas`, the map has every control.
SurfaceClick clickOnSurface (const SelectionState& current, int id, const MapHasControl& mapHas = {});
