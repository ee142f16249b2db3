// The device surface and its buttons, built headless on a model of their own.
#include <gtest/gtest.h>
#include "model/MappingIds.h"
#include "model/FactoryData.h"
#include "surface/MappingText.h"
#include "surface/Vocabulary.h"
#include "surface/ui/MixerSection.h"

namespace
{
    // Keeps the order of the children, so the tests can address a button by its index. The
    // pointers belong to the surface and end with it, so they must be fetched again after each
    // build.
    std::vector<MappableButton*> buttonsOf (MixerSection& surface)
    {
        std::vector<MappableButton*> buttons;
        for (auto* child : surface.getChildren())
            if (auto* b = dynamic_cast<MappableButton*> (child))
                buttons.push_back (b);
        return buttons;
    }

    // Takes in both the labels attached to a button and those that stand alone, such as the
    // captions, again in child order.
    std::vector<juce::Label*> labelsOf (MixerSection& surface)
    {
        std::vector<juce::Label*> labels;
        for (auto* child : surface.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                labels.push_back (l);
        return labels;
    }

    // The surface works on the fixture's model and selection. It is declared last so that it is
    // destroyed first, while both still exist.
    struct Surface : ::testing::Test
    {
        OrvPlus model;
        SelectionState selection;
        std::unique_ptr<MixerSection> surface;

        // The protocol and the DAW choice must be in the model before the surface is constructed,
        // because construction already binds the buttons and writes their texts. A second build in
        // one test goes on with the same model and selection.
        void build (Protocol p, DawMode d = DawMode::midiValues)
        {
            model.selectProtocol (p);
            model.updateProtocolFlag();
            model.setDawReference (d);
            surface = std::make_unique<MixerSection> (model, selection);
        }

        // The text a control shows: its attached label's, or the button's own.
        juce::String shownText (int id)
        {
            // Control 85 can have two buttons; the first one found answers for both. The fallback
            // text is one that no test expects, so a missing button shows up as a failed
            // comparison.
            for (auto* b : buttonsOf (*surface))
                if (b->getControlNumber() == id)
                    return b->getAttachedLabel() != nullptr ? b->getAttachedLabel()->getText() : b->getButtonText();
            return "<no button>";
        }
    };

    // Children in the order (and z-order) of the device picture: 22 labels, then 54 buttons.
    TEST_F (Surface, ChildrenIdsAndGeometry)
    {
        build (Protocol::mackie);
        ASSERT_EQ (surface->getNumChildComponents(), 76);
        for (int i = 0; i < 22; ++i)
            EXPECT_NE (dynamic_cast<juce::Label*> (surface->getChildComponent (i)), nullptr) << i;

        std::vector<int> ids;
        for (auto* b : buttonsOf (*surface))
            ids.push_back (b->getControlNumber());

        // The order is that of the children, not of the ids: 47 follows 60, and 110 comes before
        // 109. The 0 at index 46 is the master button, which stands for no control, and 85 appears
        // twice because both jog buttons have it in jog mode 0.
        const std::vector<int> expected { 77, 78, 79, 80, 63, 64, 65, 66, 100, 101, 102, 103, 104, 76, 62, 105,
                                          41, 42, 43, 44, 106, 87, 86, 1, 2, 3, 4, 5, 6, 7, 8,
                                          45, 46, 48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 47, 0,
                                          108, 110, 109, 111, 85, 85, 67 };
        EXPECT_EQ (ids, expected);

        // The surface is given its size before any bounds are read, as the expected rectangles
        // belong to this size.
        surface->setBounds (0, 0, 901, 500);
        const auto buttons = buttonsOf (*surface);
        EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (276, 42, 53, 32));
        EXPECT_EQ (buttons[7]->getBounds(), juce::Rectangle<int> (561, 73, 50, 21));
        EXPECT_EQ (buttons[13]->getBounds(), juce::Rectangle<int> (121, 42, 79, 48));
        EXPECT_EQ (buttons[34]->getBounds(), juce::Rectangle<int> (320, 340, 60, 34));   // transport 3, "Stop"
        EXPECT_EQ (buttons[48]->getBounds(), juce::Rectangle<int> (336, 426, 29, 29));   // id 110
        EXPECT_EQ (buttons[49]->getBounds(), juce::Rectangle<int> (524, 384, 29, 29));   // id 109
        EXPECT_EQ (buttons[53]->getBounds(), juce::Rectangle<int> (399, 453, 90, 32));
        // Label 13 shows the text of the main knob, control 76, whose button is at index 13 as
        // well.
        EXPECT_EQ (labelsOf (*surface)[13]->getBounds(), juce::Rectangle<int> (136, 28, 51, 15));

        // The navigation, lock and master buttons are pictures only.
        for (auto index : { 16, 17, 18, 19, 20, 46 })
        {
            // These indices are controls 41-44, then 106 and the master button, as listed above.
            EXPECT_FALSE (buttons[(size_t) index]->isEnabled()) << index;
            bool self = true, children = true;
            // The call returns its answer through both arguments. They start as true, so an answer
            // that was not written would fail the check.
            buttons[(size_t) index]->getInterceptsMouseClicks (self, children);
            EXPECT_FALSE (self || children) << index;
        }
    }

    // Buttons and labels are created with placeholder texts, and the refresh during construction
    // has to replace them. A control left out of the refresh would still show its placeholder.
    TEST_F (Surface, FirstRefreshReplacesEveryCreationText)
    {
        build (Protocol::mackie);
        const auto buttons = buttonsOf (*surface);
        // Index 15 is the knob bank button, control number 105, and the loop below covers the five
        // layer buttons 100-104, which carry no text.
        EXPECT_EQ (buttons[15]->getButtonText(), "(5-8)");
        EXPECT_EQ (buttons[46]->getButtonText(), "Master");
        EXPECT_EQ (buttons[47]->getButtonText(), "||");
        EXPECT_EQ (buttons[48]->getButtonText(), "=");
        for (int i = 8; i < 13; ++i)
            EXPECT_EQ (buttons[(size_t) i]->getButtonText(), "") << i;

        // Transport buttons show what they send, not their creation texts.
        EXPECT_EQ (buttons[31]->getButtonText(), noteName (FactoryData::mcpTable()[44][2]));

        const auto labels = labelsOf (*surface);
        EXPECT_EQ (labels[0]->getText(), "CC16");          // attached to knob button 0
        EXPECT_EQ (labels[13]->getText(), "CC16");         // the main knob
        const juce::StringArray captions { "Lock", "Fader", "Touch" };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (labels[(size_t) (15 + i)]->getText(), captions[i]);
        EXPECT_NE (labels[18]->getText(), "REC.1");        // attached to the record button
        EXPECT_EQ (labels[21]->getText(), "Enter");

        for (auto* b : buttonsOf (*surface))
        {
            // Buttons whose number is not a control id, such as the master button with 0, are left
            // out of the colour check.
            if (isControlId (b->getControlNumber()))
            {
                EXPECT_EQ (b->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff6fbfff));
            }
        }
    }

    // What each control shows after a refresh, under each protocol.
    TEST_F (Surface, MappingTextsUnderEachProtocol)
    {
        // One expected text: what the button or label of control id shows under the given protocol
        // and DAW choice.
        struct Row { Protocol protocol; DawMode daw; int id; const char* text; };
        // The same control reads differently by protocol and DAW: control 1 is a note name under
        // Mackie with MIDI values, "Flip" with the Steinberg names, and "Flip" under Logic even
        // with MIDI values. Knob texts count up from control 77, so 80 shows CC19 and, under user
        // HUI, 79 shows Pan.3. The leading space in " D(3)" is part of the text.
        const Row rows[] {
            { Protocol::mackie, DawMode::midiValues, 1, " D(3)" },
            { Protocol::mackie, DawMode::steinberg, 1, "Flip" },
            { Protocol::mackie, DawMode::midiValues, 77, "CC16" },
            { Protocol::mackie, DawMode::midiValues, 80, "CC19" },
            { Protocol::mackie, DawMode::midiValues, 87, "PB.1" },
            { Protocol::logic, DawMode::midiValues, 1, "Flip" },
            { Protocol::logic, DawMode::midiValues, 4, "Touch" },
            { Protocol::logic, DawMode::midiValues, 76, "CC16" },
            { Protocol::logic, DawMode::midiValues, 87, "PB.1" },
            { Protocol::usrdefMcp, DawMode::midiValues, 87, "PB.1" },
            { Protocol::usrdefMcp, DawMode::midiValues, 1, " D(3)" },
            { Protocol::proTools, DawMode::midiValues, 1, "Edit" },
            { Protocol::proTools, DawMode::midiValues, 85, "Tape Trspt" },
            { Protocol::usrdefHui, DawMode::midiValues, 1, "Edit" },
            { Protocol::usrdefHui, DawMode::midiValues, 79, "Pan.3" },
            { Protocol::usrdefHui, DawMode::midiValues, 85, "Tape Trspt" },
            { Protocol::usrdefHui, DawMode::midiValues, 87, "Vol.1" },
        };

        for (const auto& r : rows)
        {
            // Each row needs its own build, as the protocol and DAW choice are read while the
            // surface is constructed.
            build (r.protocol, r.daw);
            EXPECT_EQ (shownText (r.id), r.text) << toKey (r.protocol) << " / " << toKey (r.daw) << " / " << r.id;
        }

        // Every bound button shows exactly the core's mapping text of its control.
        for (int p = 0; p < protocolCount; ++p)
        {
            build ((Protocol) p);
            for (auto* b : buttonsOf (*surface))
            {
                if (isControlId (b->getControlNumber()))
                {
                    // Comparing with the core function for each button finds one that the refresh
                    // missed, or one bound to another control than its number says.
                    EXPECT_EQ (b->getAttachedLabel() != nullptr ? b->getAttachedLabel()->getText() : b->getButtonText(),
                               mappingText (model, b->getKind(), b->getControlNumber(),
                                            getControl (model.getCurrentMap(), b->getControlNumber()), 0));
                }
            }
        }
    }

    TEST_F (Surface, GroupBindingsFollowTheSelectionState)
    {
        // The three state fields of a row and the ids that the channel, knob and jog buttons must
        // then carry.
        struct Row { int layer; bool upper; int jogMode; std::vector<int> channels, knobs, jogs; };
        // Layer n starts at control 8n + 1, so layer 4 covers 33-40. Jog modes 2 and 3 use the
        // pairs 68/69 and 70/71. The last row goes back to the lower bank while layer and jog mode
        // stay away from 0, which shows that the groups do not depend on each other.
        const Row rows[] {
            { 0, false, 0, { 1, 2, 3, 4, 5, 6, 7, 8 }, { 77, 78, 79, 80, 63, 64, 65, 66 }, { 85, 85 } },
            { 4, true, 2, { 33, 34, 35, 36, 37, 38, 39, 40 }, { 81, 82, 83, 84, 72, 73, 74, 75 }, { 68, 69 } },
            { 2, false, 3, { 17, 18, 19, 20, 21, 22, 23, 24 }, { 77, 78, 79, 80, 63, 64, 65, 66 }, { 70, 71 } },
        };

        build (Protocol::mackie);

        for (const auto& r : rows)
        {
            selection.currentLayer = r.layer;
            selection.upperKnobBank = r.upper;
            selection.jogMode = r.jogMode;
            // The fields are set directly, without a click, so nothing is bound anew until this
            // call reads them.
            surface->refreshControls();

            std::vector<int> channels, knobs;
            for (int i = 0; i < 8; ++i)
            {
                channels.push_back (surface->channelButton (i).getControlNumber());
                knobs.push_back (surface->knobButton (i).getControlNumber());
            }

            EXPECT_EQ (channels, r.channels);
            EXPECT_EQ (knobs, r.knobs);
            EXPECT_EQ ((std::vector<int> { surface->jogButton (0).getControlNumber(), surface->jogButton (1).getControlNumber() }), r.jogs);
            // The main knob belongs to none of the groups, so its text must stay the same in each
            // row.
            EXPECT_EQ (shownText (76), "CC16");
        }
    }

    // Building the surface also brings the nodes of the current map into the form the protocol
    // needs. This has to happen before binding, because a button takes its text from its node.
    TEST_F (Surface, RewriteRunsBeforeTheButtonsAreBound)
    {
        build (Protocol::mackie);
        auto c77 = getControl (model.getCurrentMap(), 77);
        // Number 16 with type "cc" is what makes this knob's label read CC16.
        EXPECT_EQ (intProperty (c77, MappingIds::value), 16);
        EXPECT_EQ (c77[MappingIds::type].toString(), "cc");

        // The nodes are fetched again after this build, since the one held above was taken from
        // the map that was current under Mackie.
        build (Protocol::proTools);
        for (const auto& c : model.getCurrentMap().getChildWithName (MappingIds::controls))
            EXPECT_EQ (c[MappingIds::type].toString(), "cc");
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), 57);

        // A pro-tools value outside the function choices shows nothing.
        getControl (model.getCurrentMap(), 45).setProperty (MappingIds::value, 200, nullptr);
        // Channel button 0 normally stands for control 1. Binding it to the changed node makes it
        // work out its text at once, and 200 has no function name to show.
        surface->channelButton (0).bindToControl (getControl (model.getCurrentMap(), 45));
        EXPECT_EQ (surface->channelButton (0).getButtonText(), "");
    }

    // The buttons never write: the model's edits change node and tables together, and every
    // button bound to the node shows the change at once.
    TEST_F (Surface, ButtonsFollowTheModelsEditsOfTheirNodes)
    {
        // A user-defined protocol is used so that the edits reach the user table as well as the
        // node.
        build (Protocol::usrdefMcp);
        auto& button = surface->channelButton (0);
        const auto before = button.getButtonText();

        // The model counts channels from 1 while the status byte counts from 0: channel 3 on a
        // note-on, 0x90, gives 0x92. The text names the note without its channel and so stays as
        // it was.
        model.setControlChannel (1, 3);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::chan), 3);
        EXPECT_EQ (model.getTables().userMcpTable[0][1], 0x92);
        EXPECT_EQ (button.getButtonText(), before);

        // Type 11 is 0xB, the upper half of a controller's status byte. The number is kept, so
        // note 50 becomes CC50.
        model.setControlType (1, 11);
        EXPECT_EQ (button.getButtonText(), "CC50");
        // Text, table column 2 and the button's value must all follow this one call, with no
        // refresh in between.
        model.setControlValue (1, 7);
        EXPECT_EQ (button.getButtonText(), "CC7");
        EXPECT_EQ (model.getTables().userMcpTable[0][2], 7);
        EXPECT_EQ (button.getControlValue(), 7);

        // A button with an attached label keeps its own text; only the label changes.
        auto& knob = surface->knobButton (0);
        const auto own = knob.getButtonText();
        // The knob's text before the edit is kept above, so that a change written to the button
        // instead of its label would be noticed.
        model.setControlValue (77, 30);
        EXPECT_EQ (knob.getButtonText(), own);
        EXPECT_EQ (knob.getAttachedLabel()->getText(), "CC30");
    }

    TEST_F (Surface, HuiBytesChangeTablesOnlyUnderUserHui)
    {
        build (Protocol::usrdefHui);
        auto& button = surface->channelButton (0);
        // The address is set one byte at a time, and the second argument says which, 1 or 2.
        // Together 0 and 0x42 are the address of function 2, so the button's text is checked after
        // both are in place.
        model.setControlHuiByte (1, 1, 0, false);
        model.setControlHuiByte (1, 2, 0x42, false);
        EXPECT_TRUE ((model.getTables().userHuiAddress[0] == HuiAddress { 0, 0x42 }));
        EXPECT_EQ (button.getButtonText(), "Mute.1");   // function 2

        // The knob's address bytes live in the node only; its text follows value2.
        auto& knob = surface->knobButton (0);
        // The number shown is one higher than the byte: value2 of 3 reads Pan.4.
        model.setControlHuiByte (77, 2, 3, false);
        EXPECT_EQ (knob.getAttachedLabel()->getText(), "Pan.4");
    }
}
