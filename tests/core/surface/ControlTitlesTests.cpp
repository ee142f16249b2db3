#include <gtest/gtest.h>
#include "model/Controls.h"
#include "surface/ControlTitles.h"
#include <set>

namespace
{
    TEST (ControlTitles, NameEachGroupOfTheDevice)
    {
        const std::pair<int, const char*> cases[] {
            { 1, "Channel 1, layer 1" }, { 11, "Channel 3, layer 2" }, { 40, "Channel 8, layer 5" },
            { 41, "Previous channel" }, { 44, "Next bank" }, { 45, "Mute" }, { 47, "Record arm" },
            { 53, "Record" }, { 54, "Button 54" }, { 55, "Side button 1" }, { 60, "Side button 6" },
            { 61, "Button 61" }, { 62, "Main knob push" }, { 63, "Knob push 1, lower bank" },
            { 66, "Knob push 4, lower bank" }, { 67, "Enter" }, { 68, "Jog key left" },
            { 69, "Jog key right" }, { 70, "Jog key left, second pair" }, { 71, "Jog key right, second pair" },
            { 73, "Knob push 2, upper bank" }, { 76, "Main knob" }, { 77, "Knob 1, lower bank" },
            { 82, "Knob 2, upper bank" }, { 84, "Knob 4, upper bank" }, { 85, "Jog wheel" },
            { 86, "Fader touch" }, { 87, "Fader" }, { 0, "Control 0" }, { 88, "Control 88" },
        };

        for (const auto& [id, expected] : cases)
            EXPECT_EQ (controlTitle (id), juce::String (expected)) << "control " << id;
    }

    // A reader tells the controls apart by their names alone.
    TEST (ControlTitles, EveryControlHasANameOfItsOwn)
    {
        std::set<juce::String> titles;

        for (int id = 1; id <= controlCount; ++id)
        {
            EXPECT_FALSE (controlTitle (id).startsWith ("Control ")) << "control " << id;
            titles.insert (controlTitle (id));
        }

        EXPECT_EQ (titles.size(), (size_t) controlCount);
    }

    TEST (ControlTitles, EditorOnlyButtonsAndDescriptions)
    {
        EXPECT_EQ (editorButtonTitle (100), "Layer 1");
        EXPECT_EQ (editorButtonTitle (104), "Layer 5");
        EXPECT_EQ (editorButtonTitle (105), "Knob bank");
        EXPECT_EQ (editorButtonTitle (106), "Lock");
        EXPECT_EQ (editorButtonTitle (108), "Jog mode 1");
        EXPECT_EQ (editorButtonTitle (111), "Jog mode 4");
        EXPECT_EQ (editorButtonTitle (0), "Master");
        EXPECT_EQ (editorButtonTitle (107), "");
        EXPECT_EQ (editorButtonTitle (12), "");

        EXPECT_EQ (controlDescription (" D(3)"), "Sends D(3)");
        EXPECT_EQ (controlDescription ("PB.1"), "Sends PB.1");
        EXPECT_EQ (controlDescription (""), "Sends nothing named");
    }
}
