#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "model/Controls.h"
#include "surface/ControlTitles.h"
#include "surface/MapDiff.h"
#include "surface/Vocabulary.h"
#include <map>
#include <optional>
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

    // The title that names a function of the Mackie or HUI vocabulary, for the functions a key's
    // title speaks of: a strip's switch by its word before the point ("Mute.1" is "Mute"), the
    // transport and the bank keys by their whole name. Any other function ("Flip", "Pan.3") is
    // none a title names: its control is named by its place ("Channel 1, layer 1").
    std::optional<juce::String> titleNaming (const juce::String& function)
    {
        static const std::map<juce::String, juce::String> stripSwitches {
            { "Mute", "Mute" }, { "Solo", "Solo" }, { "Rec", "Record arm" },
        };
        static const std::map<juce::String, juce::String> keys {
            { "Rewind", "Rewind" }, { "FastFwd", "Fast forward" }, { "Fast FWD", "Fast forward" },
            { "Stop", "Stop" }, { "Play", "Play" }, { "Loop", "Loop" },
            { "Record", "Record" }, { "Rec", "Record" },   // the transport's, in Mackie and in HUI
            { "1<", "Previous channel" }, { ">1", "Next channel" },
            { "<<8", "Previous bank" }, { "8>>", "Next bank" },
        };

        const auto strip = function.upToLastOccurrenceOf (".", false, false);
        const auto channel = function.fromLastOccurrenceOf (".", false, false);

        if (function.contains (".") && channel.containsOnly ("12345678") && channel.isNotEmpty())
        {
            if (const auto found = stripSwitches.find (strip); found != stripSwitches.end())
                return found->second;
        }
        else if (const auto found = keys.find (function); found != keys.end())
        {
            return found->second;
        }

        return std::nullopt;
    }

    // Every control's title holds against what its factory message does in a DAW: a control
    // whose message is a function that a title names has that title, and no other control has
    // one of those titles. Under Mackie the function is the vocabulary's name of the note the
    // device is programmed with; under HUI it is the function the editor shows.
    TEST (ControlTitles, SayWhatTheFactoryMapsSend)
    {
        FreshSession mackie, proTools;
        mackie.chooseProtocol (Protocol::mackie);
        proTools.chooseProtocol (Protocol::proTools);
        const auto sent = mapdiff::sentRecords (mackie.model());
        ASSERT_EQ (sent.size(), (size_t) controlCount);

        std::set<juce::String> functionTitles;
        for (const juce::String f : { "Mute.1", "Solo.1", "Rec.1", "Rewind", "FastFwd", "Stop", "Play", "Loop",
                                      "Record", "1<", ">1", "<<8", "8>>" })
            functionTitles.insert (*titleNaming (f));

        const auto noteOf = [] (const std::array<uint8_t, 6>& record) { return record[0] == 9 ? (int) record[2] : -1; };
        std::map<juce::String, std::set<juce::String>> reached;   // family: the titles its functions gave

        for (int id = 1; id <= controlCount; ++id)
        {
            const auto note = noteOf (sent[(size_t) id - 1]);
            const std::pair<juce::String, juce::String> functions[] {
                { "Mackie", note >= 0 ? functionName (Protocol::mackie, note) : juce::String() },
                { "HUI", mapdiff::editorText (proTools.model(), id).trim() },
            };

            for (const auto& [family, function] : functions)
            {
                const auto title = controlTitle (id);

                if (const auto expected = titleNaming (function))
                {
                    EXPECT_EQ (title, *expected) << "control " << id << " sends " << family << " \"" << function << "\"";
                    reached[family].insert (*expected);
                }
                else
                {
                    EXPECT_EQ (functionTitles.count (title), 0u)
                        << "control " << id << " is titled \"" << title << "\" but sends " << family << " \"" << function << "\"";
                }
            }
        }

        // Each family's factory map has a key for every one of those functions, so none was
        // passed over because the vocabulary spells it another way.
        EXPECT_EQ (reached["Mackie"], functionTitles);
        EXPECT_EQ (reached["HUI"], functionTitles);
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
