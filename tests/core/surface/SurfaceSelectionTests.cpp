// Where each control lives on the surface, and what a click there does: the rule the panel,
// touch to select, `mapora press` and the control titles all follow, checked without a window.
#include <gtest/gtest.h>
#include "surface/SurfaceClick.h"
#include "surface/ControlTitles.h"
#include <algorithm>

namespace
{
    using G = SurfaceGroup;

    // Every control: its group, its page (the layer of a channel button, 1 for a knob of the
    // upper bank, the first jog mode that shows a jog key or the wheel), its position on the page
    // and the name a reader hears for it.
    TEST (SurfacePlaces, EveryControlHasOnePlaceThatItsTitleNames)
    {
        // `page` holds a different thing for each group, so it is compared with the layer, the
        // bank or the jog mode below. Groups without pages have 0 there.
        struct Row { int id; SurfaceGroup group; int page, position; const char* title; };
        const Row rows[] {
            {  1, G::channelButtons,     0, 0, "Channel 1, layer 1" },
            {  2, G::channelButtons,     0, 1, "Channel 2, layer 1" },
            {  3, G::channelButtons,     0, 2, "Channel 3, layer 1" },
            {  4, G::channelButtons,     0, 3, "Channel 4, layer 1" },
            {  5, G::channelButtons,     0, 4, "Channel 5, layer 1" },
            {  6, G::channelButtons,     0, 5, "Channel 6, layer 1" },
            {  7, G::channelButtons,     0, 6, "Channel 7, layer 1" },
            {  8, G::channelButtons,     0, 7, "Channel 8, layer 1" },
            {  9, G::channelButtons,     1, 0, "Channel 1, layer 2" },
            { 10, G::channelButtons,     1, 1, "Channel 2, layer 2" },
            { 11, G::channelButtons,     1, 2, "Channel 3, layer 2" },
            { 12, G::channelButtons,     1, 3, "Channel 4, layer 2" },
            { 13, G::channelButtons,     1, 4, "Channel 5, layer 2" },
            { 14, G::channelButtons,     1, 5, "Channel 6, layer 2" },
            { 15, G::channelButtons,     1, 6, "Channel 7, layer 2" },
            { 16, G::channelButtons,     1, 7, "Channel 8, layer 2" },
            { 17, G::channelButtons,     2, 0, "Channel 1, layer 3" },
            { 18, G::channelButtons,     2, 1, "Channel 2, layer 3" },
            { 19, G::channelButtons,     2, 2, "Channel 3, layer 3" },
            { 20, G::channelButtons,     2, 3, "Channel 4, layer 3" },
            { 21, G::channelButtons,     2, 4, "Channel 5, layer 3" },
            { 22, G::channelButtons,     2, 5, "Channel 6, layer 3" },
            { 23, G::channelButtons,     2, 6, "Channel 7, layer 3" },
            { 24, G::channelButtons,     2, 7, "Channel 8, layer 3" },
            { 25, G::channelButtons,     3, 0, "Channel 1, layer 4" },
            { 26, G::channelButtons,     3, 1, "Channel 2, layer 4" },
            { 27, G::channelButtons,     3, 2, "Channel 3, layer 4" },
            { 28, G::channelButtons,     3, 3, "Channel 4, layer 4" },
            { 29, G::channelButtons,     3, 4, "Channel 5, layer 4" },
            { 30, G::channelButtons,     3, 5, "Channel 6, layer 4" },
            { 31, G::channelButtons,     3, 6, "Channel 7, layer 4" },
            { 32, G::channelButtons,     3, 7, "Channel 8, layer 4" },
            { 33, G::channelButtons,     4, 0, "Channel 1, layer 5" },
            { 34, G::channelButtons,     4, 1, "Channel 2, layer 5" },
            { 35, G::channelButtons,     4, 2, "Channel 3, layer 5" },
            { 36, G::channelButtons,     4, 3, "Channel 4, layer 5" },
            { 37, G::channelButtons,     4, 4, "Channel 5, layer 5" },
            { 38, G::channelButtons,     4, 5, "Channel 6, layer 5" },
            { 39, G::channelButtons,     4, 6, "Channel 7, layer 5" },
            { 40, G::channelButtons,     4, 7, "Channel 8, layer 5" },
            { 41, G::navigationButtons,  0, 0, "Previous channel" },
            { 42, G::navigationButtons,  0, 1, "Next channel" },
            { 43, G::navigationButtons,  0, 2, "Previous bank" },
            { 44, G::navigationButtons,  0, 3, "Next bank" },
            { 45, G::transportButtons,   0, 0, "Mute" },
            { 46, G::transportButtons,   0, 1, "Solo" },
            { 47, G::ownButtons,         0, 0, "Record arm" },
            { 48, G::transportButtons,   0, 2, "Rewind" },
            { 49, G::transportButtons,   0, 3, "Stop" },
            { 50, G::transportButtons,   0, 4, "Fast forward" },
            { 51, G::transportButtons,   0, 5, "Play" },
            { 52, G::transportButtons,   0, 6, "Loop" },
            { 53, G::transportButtons,   0, 7, "Record" },
            { 54, G::offSurface,         0, 0, "Button 54" },
            { 55, G::sideButtons,        0, 0, "Side button 1" },
            { 56, G::sideButtons,        0, 1, "Side button 2" },
            { 57, G::sideButtons,        0, 2, "Side button 3" },
            { 58, G::sideButtons,        0, 3, "Side button 4" },
            { 59, G::sideButtons,        0, 4, "Side button 5" },
            { 60, G::sideButtons,        0, 5, "Side button 6" },
            { 61, G::offSurface,         0, 1, "Button 61" },
            { 62, G::ownButtons,         0, 1, "Main knob push" },
            { 63, G::knobs,              0, 4, "Knob push 1, lower bank" },
            { 64, G::knobs,              0, 5, "Knob push 2, lower bank" },
            { 65, G::knobs,              0, 6, "Knob push 3, lower bank" },
            { 66, G::knobs,              0, 7, "Knob push 4, lower bank" },
            { 67, G::ownButtons,         0, 2, "Enter" },
            { 68, G::jogButtons,         1, 0, "Jog key left" },
            { 69, G::jogButtons,         1, 1, "Jog key right" },
            { 70, G::jogButtons,         3, 0, "Jog key left, second pair" },
            { 71, G::jogButtons,         3, 1, "Jog key right, second pair" },
            { 72, G::knobs,              1, 4, "Knob push 1, upper bank" },
            { 73, G::knobs,              1, 5, "Knob push 2, upper bank" },
            { 74, G::knobs,              1, 6, "Knob push 3, upper bank" },
            { 75, G::knobs,              1, 7, "Knob push 4, upper bank" },
            { 76, G::ownButtons,         0, 3, "Main knob" },
            { 77, G::knobs,              0, 0, "Knob 1, lower bank" },
            { 78, G::knobs,              0, 1, "Knob 2, lower bank" },
            { 79, G::knobs,              0, 2, "Knob 3, lower bank" },
            { 80, G::knobs,              0, 3, "Knob 4, lower bank" },
            { 81, G::knobs,              1, 0, "Knob 1, upper bank" },
            { 82, G::knobs,              1, 1, "Knob 2, upper bank" },
            { 83, G::knobs,              1, 2, "Knob 3, upper bank" },
            { 84, G::knobs,              1, 3, "Knob 4, upper bank" },
            { 85, G::jogButtons,         0, 0, "Jog wheel" },
            { 86, G::ownButtons,         0, 4, "Fader touch" },
            { 87, G::ownButtons,         0, 5, "Fader" },
        };

        // Ties the table to controlCount: a control added to the device fails here until it has a
        // row.
        ASSERT_EQ (std::size (rows), (size_t) controlCount);

        for (const auto& r : rows)
        {
            const auto place = placeOfControl (r.id);
            // Fatal, because the optional is dereferenced in the lines that follow.
            ASSERT_TRUE (place.has_value()) << r.id;
            EXPECT_EQ (place->group, r.group) << r.id;
            EXPECT_EQ (place->position, r.position) << r.id;
            // Picks the field that is the page of this group. Control 83 is in the upper bank, so
            // its bool becomes 1; control 70 has jog mode 3, the first of the two modes that show
            // it. Groups without pages fall to the last branch, where jogMode must be 0.
            EXPECT_EQ (r.group == G::channelButtons ? place->layer
                     : r.group == G::knobs ? (int) place->upperBank
                     : place->jogMode, r.page) << r.id;
            // The two functions must be inverses: 74 gives the knobs, upper bank, position 6, and
            // that place has to give 74 again.
            EXPECT_EQ (controlAt (*place), r.id) << "the place leads back to its control";
            EXPECT_EQ (controlTitle (r.id), juce::String (r.title));
        }

        // 0 stands for no control, 88 is one past the last, and 100 is an editor button, which has
        // a place on the panel but no control id.
        for (int notAControl : { 0, -1, 88, 100 })
            EXPECT_FALSE (placeOfControl (notAControl).has_value()) << notAControl;
    }

    // A group's pages hold each control once, and no two places share one.
    TEST (SurfacePlaces, GroupsFilledPageByPage)
    {
        // An empty lastPage marks a group without pages, whose controls must stay the same when
        // the page fields change.
        struct Row { SurfaceGroup group; int size; std::vector<int> firstPage, lastPage; };
        const Row rows[] {
            { G::channelButtons, 8, { 1, 2, 3, 4, 5, 6, 7, 8 }, { 33, 34, 35, 36, 37, 38, 39, 40 } },
            { G::knobs, 8, { 77, 78, 79, 80, 63, 64, 65, 66 }, { 81, 82, 83, 84, 72, 73, 74, 75 } },
            { G::jogButtons, 2, { 85, 85 }, { 70, 71 } },
            { G::transportButtons, 8, { 45, 46, 48, 49, 50, 51, 52, 53 }, {} },
            { G::sideButtons, 6, { 55, 56, 57, 58, 59, 60 }, {} },
            { G::navigationButtons, 4, { 41, 42, 43, 44 }, {} },
            { G::offSurface, 2, { 54, 61 }, {} },
        };

        for (const auto& r : rows)
        {
            // Fatal, since the loop below takes r.size as the number of positions the group has.
            ASSERT_EQ (groupSize (r.group), r.size);
            std::vector<int> first, last;

            for (int p = 0; p < r.size; ++p)
            {
                // A place made by `in` starts on the first page: layer 0, lower bank, jog mode 0.
                // In that jog mode both jog positions lead to the wheel, hence 85 twice in the
                // table.
                auto place = SurfacePlace::in (r.group, p);
                first.push_back (controlAt (place));
                // All three page fields are turned at once, so each group must heed its own and
                // ignore the others. The last layer is layerCount - 1 because layers count from 0,
                // while the last jog mode is jogModeCount itself, because mode 0 is the wheel and
                // the key modes start at 1.
                place.layer = ControlIds::layerCount - 1;
                place.upperBank = true;
                place.jogMode = ControlIds::jogModeCount;
                last.push_back (controlAt (place));
            }

            EXPECT_EQ (first, r.firstPage) << (int) r.group;
            EXPECT_EQ (last, r.lastPage.empty() ? r.firstPage : r.lastPage) << (int) r.group;
            // Positions outside the group give 0 instead of running on into the ids of a
            // neighbour: position 4 of the navigation buttons must not become 45, which is Mute.
            EXPECT_EQ (controlAt (SurfacePlace::in (r.group, r.size)), 0) << "past the group's end";
            EXPECT_EQ (controlAt (SurfacePlace::in (r.group, -1)), 0);
        }

        auto sixthLayer = SurfacePlace::in (G::channelButtons, 0);
        // Unchecked, layer 5 at position 0 would work out as 5 * 8 + 1 = 41, a navigation button,
        // so the layer needs a bound of its own.
        sixthLayer.layer = ControlIds::layerCount;
        EXPECT_EQ (controlAt (sixthLayer), 0);
    }

    // Builds a whole state in one expression for the tables below. The arguments go by position
    // and convert freely between int and bool, so a swapped pair still compiles. `selected` left
    // at 0 means no control is selected.
    SelectionState state (int layer, int channelPosition, bool upper, int knobPosition, int jogMode, int jogSide,
                          int selected = 0)
    {
        SelectionState s;
        s.currentLayer = layer;
        s.channelPosition = channelPosition;
        s.upperKnobBank = upper;
        s.knobPosition = knobPosition;
        s.jogMode = jogMode;
        s.jogSide = jogSide;
        s.selectedControl = selected;
        return s;
    }

    // Turns a state into text so that one EXPECT_EQ compares all the fields that state() sets and
    // a failure prints both sides in words. A field added to SelectionState goes unchecked until
    // it is added here too.
    std::string describe (const SelectionState& s)
    {
        return "selected " + std::to_string (s.selectedControl) + ", layer " + std::to_string (s.currentLayer)
             + " at " + std::to_string (s.channelPosition) + (s.upperKnobBank ? ", upper" : ", lower")
             + " bank at " + std::to_string (s.knobPosition) + ", jog mode " + std::to_string (s.jogMode)
             + " side " + std::to_string (s.jogSide);
    }

    // Used where the order of the ids does not matter. It works on a copy and keeps duplicates, so
    // an id that is lit twice still fails the comparison.
    std::vector<int> sorted (std::vector<int> ids)
    {
        std::sort (ids.begin(), ids.end());
        return ids;
    }

    using B = SelectedButton;

    // What one click does from one state: the whole new state, what lights, what is bound again,
    // which button is selected and whether it takes the focus.
    TEST (SurfaceClicks, EachKindOfButton)
    {
        struct Row
        {
            const char* what;
            SelectionState before;
            // Either a control id, an editor button's id (100 to 103 for layers, 105 for the bank,
            // 106 for the lock, 108 to 111 for jog modes), or 0 for a button bound to nothing.
            int id;
            // Given in full, so a row also fails when the click disturbs a field it has no
            // business with, such as the knob position during a change of layer.
            SelectionState after;
            std::vector<int> lit;
            // Groups whose buttons now stand for other controls. It stays empty when the click
            // lands on the page already shown.
            std::vector<SurfaceGroup> rebind;
            // `clicked` is the button that was pressed. The other values are for layer, bank and
            // jog mode buttons, which pass the selection on to the button at the position the
            // state remembers in that group.
            SelectedButton selected;
            // False for clicks on the knobs, their pushes and the jog controls themselves; true in
            // the other rows, including the bank and jog mode buttons.
            bool focus;
        };

        // Buttons that turn a page keep the position. Button 103 is layer 3, so position 2 becomes
        // 3 * 8 + 1 + 2 = 27. Button 105 flips the bank, so position 5 goes from 64 to 73 and
        // back, and 105 is lit only while the upper bank shows. Button 109 is jog mode 2, and
        // pressing it again returns to mode 0 and the wheel. A jog key keeps the current mode if
        // that mode shows it: 69 stays in mode 2, but from mode 4 it turns to mode 1, the first
        // that has it.
        const Row rows[] {
            { "layer 3 with the channel button at position 2", state (0, 2, false, 0, 0, 0, 3), 103,
              state (3, 2, false, 0, 0, 0, 27), { 27, 103 }, { G::channelButtons }, B::channelButton, true },
            { "a channel button lights its layer", state (1, 0, true, 5, 2, 1, 9), 11,
              state (1, 2, true, 5, 2, 1, 11), { 11, 101 }, {}, B::clicked, true },
            { "the bank button, lower to upper", state (0, 0, false, 5, 0, 0, 64), 105,
              state (0, 0, true, 5, 0, 0, 73), { 73, 105 }, { G::knobs }, B::knobButton, true },
            { "the bank button, upper to lower", state (0, 0, true, 5, 0, 0, 73), 105,
              state (0, 0, false, 5, 0, 0, 64), { 64 }, { G::knobs }, B::knobButton, true },
            { "a knob in the upper bank", state (0, 0, true, 0, 0, 0), 73,
              state (0, 0, true, 5, 0, 0, 73), { 73, 105 }, {}, B::clicked, false },
            { "a knob in the lower bank", state (0, 0, false, 0, 0, 0), 64,
              state (0, 0, false, 5, 0, 0, 64), { 64 }, {}, B::clicked, false },
            { "a knob turn", state (2, 0, false, 6, 0, 0), 79,
              state (2, 0, false, 2, 0, 0, 79), { 79 }, {}, B::clicked, false },
            { "jog mode 2 from jog mode 0", state (0, 0, false, 0, 0, 1, 85), 109,
              state (0, 0, false, 0, 2, 1, 69), { 69, 109 }, { G::jogButtons }, B::jogButton, true },
            { "jog mode 2 again: jog mode off", state (0, 0, false, 0, 2, 1, 69), 109,
              state (0, 0, false, 0, 0, 1, 85), { 85 }, { G::jogButtons }, B::jogButton, true },
            { "another jog mode", state (0, 0, false, 0, 2, 0, 68), 110,
              state (0, 0, false, 0, 3, 0, 70), { 70, 110 }, { G::jogButtons }, B::jogButton, true },
            { "a jog key lights its jog mode", state (0, 0, false, 0, 4, 0), 71,
              state (0, 0, false, 0, 4, 1, 71), { 71, 111 }, {}, B::clicked, false },
            { "the jog wheel lights both jog buttons", state (0, 0, false, 0, 0, 1), 85,
              state (0, 0, false, 0, 0, 1, 85), { 85 }, {}, B::clicked, false },
            { "a transport button", state (4, 7, true, 7, 3, 1, 40), 45,
              state (4, 7, true, 7, 3, 1, 45), { 45 }, {}, B::clicked, true },
            { "the fader", SelectionState {}, 87, state (0, 0, false, 0, 0, 0, 87), { 87 }, {}, B::clicked, true },
            { "the lock button", SelectionState {}, 106, state (0, 0, false, 0, 0, 0, 106), { 106 }, {}, B::clicked, true },
            { "a button bound to no control", state (0, 0, false, 0, 0, 0, 5), 0,
              SelectionState {}, {}, {}, B::clicked, true },

            // Touch to select names controls the surface may not show: the page turns to them.
            { "a channel button of another layer", state (0, 5, false, 0, 0, 0), 27,
              state (3, 2, false, 0, 0, 0, 27), { 27, 103 }, { G::channelButtons }, B::clicked, true },
            { "a knob push of the other bank", state (0, 0, false, 0, 0, 0), 74,
              state (0, 0, true, 6, 0, 0, 74), { 74, 105 }, { G::knobs }, B::clicked, false },
            { "a jog key shown by the jog mode", state (0, 0, false, 0, 2, 0), 69,
              state (0, 0, false, 0, 2, 1, 69), { 69, 109 }, {}, B::clicked, false },
            { "a jog key of the other pair", state (0, 0, false, 0, 4, 0), 69,
              state (0, 0, false, 0, 1, 1, 69), { 69, 108 }, { G::jogButtons }, B::clicked, false },
            { "the jog wheel from a jog mode", state (0, 0, false, 0, 3, 1), 85,
              state (0, 0, false, 0, 0, 1, 85), { 85 }, { G::jogButtons }, B::clicked, false },
        };

        for (const auto& r : rows)
        {
            const auto click = clickOnSurface (r.before, r.id);
            // Compared as text, which covers the whole state at once.
            EXPECT_EQ (describe (click.state), describe (r.after)) << r.what;
            // The order of the lit ids is left open, unlike that of the groups in the next line,
            // which are compared as they come.
            EXPECT_EQ (sorted (click.lit), sorted (r.lit)) << r.what;
            EXPECT_EQ (click.rebind, r.rebind) << r.what;
            EXPECT_EQ (click.selectedButton, r.selected) << r.what;
            EXPECT_EQ (click.selectedTakesFocus, r.focus) << r.what;
        }
    }

    // From any page of every group, a click on any control leaves it shown at the position the
    // state remembers, bound again only where the page had to turn.
    TEST (SurfaceClicks, AnyControlEndsUpShownWhereverTheSurfaceWas)
    {
        // Tries each control from each combination of layer, bank and jog mode, since the three
        // pages turn independently. The jog loop runs up to and including jogModeCount because
        // mode 0, the wheel, is a page as well.
        for (int id = 1; id <= controlCount; ++id)
            for (int layer = 0; layer < ControlIds::layerCount; ++layer)
                for (bool upper : { false, true })
                    for (int jogMode = 0; jogMode <= ControlIds::jogModeCount; ++jogMode)
                    {
                        // Positions and side start at 0, so a control elsewhere on its page is
                        // found below only if the click itself moved the position.
                        const auto before = state (layer, 0, upper, 0, jogMode, 0);
                        const auto click = clickOnSurface (before, id);
                        const auto& s = click.state;
                        const auto where = std::to_string (id) + " from " + describe (before);
                        // Fatal, so a broken click ends the test at the first case instead of
                        // repeating the failure for each combination that follows.
                        ASSERT_EQ (s.selectedControl, id) << where;
                        // Other ids may be lit as well, such as the layer button of a channel
                        // button, so this looks for the control and does not compare the whole
                        // list.
                        EXPECT_NE (std::find (click.lit.begin(), click.lit.end(), id), click.lit.end()) << where;

                        // Decides which page the click was allowed to turn. The place exists for
                        // each id from 1 to controlCount, which the table of places above checks.
                        switch (placeOfControl (id)->group)
                        {
                            case G::channelButtons:
                                // Goes back from the state to the id through SelectionState's own
                                // arithmetic, so the click and the selection rules have to agree:
                                // 27 needs layer 3 and position 2.
                                EXPECT_EQ (s.channelControlId (s.channelPosition), id) << where;
                                // Both sides are bools, so this demands a rebind when the layer
                                // changed and forbids one when it did not. Control 27 clicked from
                                // layer 0 must rebind; from layer 3 it must not.
                                EXPECT_EQ (click.rebind.empty(), s.currentLayer == layer) << where;
                                break;
                            case G::knobs:
                                // For 74 the state has to hold the upper bank and position 6; the
                                // bank alone, or the position alone, would give another knob.
                                EXPECT_EQ (s.knobControlId (s.knobPosition), id) << where;
                                EXPECT_EQ (click.rebind.empty(), s.upperKnobBank == upper) << where;
                                break;
                            case G::jogButtons:
                                EXPECT_EQ (s.jogControlId (s.jogSide), id) << where;
                                // Modes that share keys need no turn: 68 clicked in mode 1 or 2
                                // leaves the mode alone, while from 0, 3 or 4 it goes to mode 1
                                // and rebinds. The wheel rebinds from any mode but 0.
                                EXPECT_EQ (click.rebind.empty(), s.jogMode == jogMode) << where;
                                break;
                            default:
                                EXPECT_TRUE (click.rebind.empty()) << where;
                                // Groups with a single page may change nothing but the selected
                                // control, so the expected state is the starting one with `id`
                                // filled in.
                                EXPECT_EQ (describe (s), describe (state (layer, 0, upper, 0, jogMode, 0, id))) << where;
                                break;
                        }
                    }
    }
}

namespace
{
    // The click's answer is whole: what lights by place (both jog buttons in jog mode 0), and no
    // control selected when the map shown lacks the one the click reaches.
    TEST (SurfaceClicks, AnswerWhatLightsByPlaceAndWhatAMapWithoutTheControlSelects)
    {
        SelectionState start;
        // In jog mode 0 both jog buttons stand for control 85, so its id in `lit` cannot tell that
        // two buttons light; this flag does.
        EXPECT_TRUE (clickOnSurface (start, ControlIds::jogWheel).bothJogButtonsLit);
        EXPECT_FALSE (clickOnSurface (start, 1).bothJogButtonsLit);

        // Answers whether the map shown has a control. This one has them all but 27.
        const auto lacks27 = [] (int n) { return n != 27; };
        start.channelPosition = 2;
        // Layer 3 at position 2 reaches 3 * 8 + 1 + 2 = 27, which the map lacks, so the selection
        // is 0. Without the predicate the control counts as present, and layer 2 reaches 19, which
        // the predicate accepts. The state passed in is not changed by a click, so all three start
        // from the same one.
        EXPECT_EQ (clickOnSurface (start, EditorButtonIds::layerButton (3), lacks27).state.selectedControl, 0);
        EXPECT_EQ (clickOnSurface (start, EditorButtonIds::layerButton (3)).state.selectedControl, 27);
        EXPECT_EQ (clickOnSurface (start, EditorButtonIds::layerButton (2), lacks27).state.selectedControl, 19);
    }
}
