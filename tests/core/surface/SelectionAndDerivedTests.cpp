/*
 * Checks two things a control's display rests on: the arithmetic that turns a layer, bank or jog
 * mode and a position into a control id, and the type, channel and values that
 * rewriteDerivedProperties writes into the current map. The selection test sets the state's fields
 * by hand and asks for ids. The derived tests build a model, select a protocol where they need one
 * other than Mackie, rewrite, and then read the controls back by id, mostly through
 * expectControls. The protocol has to be selected before the rewrite, whose results depend on it.
 */
#include <gtest/gtest.h>
#include "surface/SelectionState.h"
#include "model/MappingIds.h"
#include "model/OrvPlus.h"

namespace
{
    TEST (SelectionState, GroupRulesGiveControlIds)
    {
        SelectionState s;
        s.currentLayer = 4;
        // Layers count from 0, so with currentLayer 4 the ids are 4 * 8 + 1 + position: 33 at
        // position 0 and 40 at position 7.
        EXPECT_EQ (s.channelControlId (0), 33);
        EXPECT_EQ (s.channelControlId (7), 40);

        s.upperKnobBank = true;
        // Positions 0 to 3 are the knobs and 4 to 7 their pushes, in separate id ranges. In the
        // upper bank position 5 is 72 + 1 = 73 and position 0 is 81; in the lower bank position 5
        // is 63 + 1 = 64 and position 3 is 77 + 3 = 80.
        EXPECT_EQ (s.knobControlId (5), 73);
        EXPECT_EQ (s.knobControlId (0), 81);
        s.upperKnobBank = false;
        EXPECT_EQ (s.knobControlId (5), 64);
        EXPECT_EQ (s.knobControlId (3), 80);

        struct Row { int mode, side, id; };
        // Jog mode 0 gives the wheel, 85, on either side. Modes 1 and 2 use the keys 68 and 69,
        // modes 3 and 4 the keys 70 and 71.
        const Row jog[] { { 0, 0, 85 }, { 0, 1, 85 }, { 1, 0, 68 }, { 2, 1, 69 }, { 3, 0, 70 }, { 4, 1, 71 } };
        for (const auto& r : jog)
        {
            s.jogMode = r.mode;
            EXPECT_EQ (s.jogControlId (r.side), r.id) << r.mode << "/" << r.side;
            EXPECT_EQ (s.jogUsesControlTable(), r.mode != 0);
        }
    }

    struct Expected { int id; const char* type; int chan, value, value1, value2; };

    void expectControls (OrvPlus& model, std::initializer_list<Expected> rows)
    {
        for (const auto& e : rows)
        {
            auto c = getControl (model.getCurrentMap(), e.id);
            // A property that is absent reads as a void var, which converts to an empty string or
            // 0, so an expected 0 also matches a missing value.
            EXPECT_EQ (c[MappingIds::type].toString(), e.type) << "id " << e.id;
            EXPECT_EQ ((int) c[MappingIds::chan], e.chan) << "id " << e.id;
            EXPECT_EQ ((int) c[MappingIds::value], e.value) << "id " << e.id;
            EXPECT_EQ ((int) c[MappingIds::value1], e.value1) << "id " << e.id;
            EXPECT_EQ ((int) c[MappingIds::value2], e.value2) << "id " << e.id;
        }
    }

    TEST (DerivedProperties, MackieShowsTheFactoryMessages)
    {
        OrvPlus model;
        model.rewriteDerivedProperties (false);
        expectControls (model, { { 1, "note", 1, 50, 50, 50 },
                                 { 77, "cc", 1, 16, 0, 0 },
                                 { 85, "cc", 1, 60, 60, 60 },
                                 { 87, "pitch", 1, 0, 0, 0 } });

        // Property order after the rewrite is unchanged: the file format follows it.
        auto first = getControl (model.getCurrentMap(), 1);
        // Names count from 0, so this is the fifth property. Setting an existing property keeps
        // its place in a ValueTree, while removing and adding it again would move it to the end.
        EXPECT_EQ (first.getPropertyName (4).toString(), "value");
    }

    TEST (DerivedProperties, ProToolsShowsFactoryHuiFunctions)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::proTools);
        model.rewriteDerivedProperties (false);
        // For control 1, value1 and value2 are the data bytes of its message B0 0F 09, B0 2F 41:
        // 0x09 is 9 and 0x41 is 65.
        expectControls (model, { { 1, "cc", 1, 57, 9, 65 },
                                 { 87, "cc", 1, 0, 32, 0 },
                                 { 79, "cc", 1, 2, 64, 2 },
                                 { 85, "cc", 1, 0, 13, 64 } });

        for (const auto& c : model.getCurrentMap().getChildWithName (MappingIds::controls))
            EXPECT_EQ (c[MappingIds::type].toString(), "cc");
    }

    // Knobs, the fader and the jog-wheel controls keep their HUI function in `value`, in either
    // jog mode; a button's value is the function its address names.
    TEST (DerivedProperties, UserHuiKeepsFunctionsInValue)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefHui);
        model.rewriteDerivedProperties (false);
        expectControls (model, { { 1, "cc", 1, 57, 9, 65 },
                                 { 79, "cc", 1, 2, 64, 2 },
                                 { 87, "cc", 1, 0, 32, 0 },
                                 { 85, "cc", 1, 0, 13, 64 },
                                 { 68, "cc", 1, 77, 13, 64 } });

        // Rewrites the same model for the other jog mode. Controls 85 and 68 share 13 and 64 and
        // differ in `value` alone, so a rewrite that recomputed it from those two would lose 77.
        model.rewriteDerivedProperties (true);
        expectControls (model, { { 85, "cc", 1, 0, 13, 64 }, { 68, "cc", 1, 77, 13, 64 } });
    }

    TEST (DerivedProperties, BrokenControlsAreSkippedNotRead)
    {
        OrvPlus model;
        auto controls = model.getCurrentMap().getChildWithName (MappingIds::controls);
        // A ValueTree is a handle to shared data, so these edits change the model's own map. They
        // leave an id out of range, a control without an id and a list one child short.
        getControl (model.getCurrentMap(), 5).setProperty (MappingIds::id, 500, nullptr);
        getControl (model.getCurrentMap(), 6).removeProperty (MappingIds::id, nullptr);
        controls.removeChild (80, nullptr);

        model.rewriteDerivedProperties (false);

        auto strange = controls.getChildWithProperty (MappingIds::id, 500);
        // Void properties read as 0 and "", which shows that control 500 got no derived values,
        // while control 1 below still gets its own.
        EXPECT_EQ ((int) strange[MappingIds::value], 0);
        EXPECT_EQ (strange[MappingIds::type].toString(), "");
        EXPECT_EQ ((int) getControl (model.getCurrentMap(), 1)[MappingIds::value], 50);
    }
}
