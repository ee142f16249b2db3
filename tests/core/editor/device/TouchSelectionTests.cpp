/*
 * Follows a message from the device to the control it selects on the editor's surface.
 * touchedControl finds the control of the current map that sends the message, and
 * selectionForTouch turns it into a new SelectionState showing that control's layer, knob bank or
 * jog mode. The simulated device closes the circle: it is programmed with the stream built from a
 * map, and what it then plays must lead back to the same controls. A map therefore has to be
 * selected and sent before a control can be pressed. The last test covers the listener that brings
 * port messages to the message thread and follows the device through an unplug.
 */
#include <gtest/gtest.h>
#include "editor/device/DeviceTouchInput.h"
#include "editor/device/TouchSelection.h"
#include "link/MappingStream.h"
#include "simulator/ControlPress.h"
#include "simulator/SimulatedZelvix.h"
#include "support/VirtualPortsFixture.h"

namespace
{
    using Message = juce::MidiMessage;

    // The user-defined MCP map with the controls under test moved to channel 14, where no factory
    // control sends, so that each message below names exactly one control.
    struct TouchedMap
    {
        static constexpr int channel = 14;
        OrvPlus model;

        TouchedMap()
        {
            select (Protocol::usrdefMcp);

            // Each control sends its own id as its number, so a row can be read directly: 27
            // answers to note 27, and 82 to controller 82. Ids 82, 85 and 45 become controllers
            // and the others notes.
            for (int id : { 27, 30, 45, 64, 69, 70, 74, 82, 85 })
                assign (id, id == 82 || id == 85 || id == 45 ? 0x0B : 0x09, id);

            // The fader is a pitch bend, which carries no number of its own, so its channel alone
            // identifies it and the number is left at 0.
            assign (87, 0x0E, 0);
        }

        // As the editor selects a protocol: the map's controls then show the working tables,
        // which is what a send encodes.
        void select (Protocol p)
        {
            model.selectProtocol (p);
            model.rewriteDerivedProperties (false);
        }

        // The nibble is the upper half of a MIDI status byte: 0x09 for a note on, 0x0B for a
        // controller, 0x0E for a pitch bend. Giving two controls the same type and number makes
        // them send one message, as a later test does on purpose.
        void assign (int id, int typeNibble, int number)
        {
            model.setControlType (id, typeNibble);
            model.setControlChannel (id, channel);
            model.setControlValue (id, number);
        }
    };

    // Positions and the jog side keep their defaults here, so the values checked after a touch
    // come from the touch. A selected id of 0 means that nothing is selected.
    SelectionState startState (int layer, bool upper, int jogMode, int selected = 0)
    {
        SelectionState s;
        s.currentLayer = layer;
        s.upperKnobBank = upper;
        s.jogMode = jogMode;
        s.selectedControl = selected;
        return s;
    }

    // A message from the device, the state before, and where the surface must be after: every
    // group (channel buttons, knobs and their pushes in both banks, jog keys of both pairs, the
    // jog wheel, the fader, a plain button).
    TEST (TouchSelection, SelectsTheControlAndShowsItsLayerBankOrJogMode)
    {
        // The position is compared for channel buttons, knobs and knob pushes; in the other rows
        // it is a filler 0. The jog side is compared in every row.
        struct Row { const char* what; Message message; SelectionState before; int id, layer; bool upper; int jogMode, position, jogSide; };
        const auto ch = TouchedMap::channel;
        // Layers and positions count from 0, with eight channel buttons to a layer: 27 is 3 * 8 +
        // 2 + 1, so layer 3, position 2. Pushes take the positions after the four knobs, so 64,
        // the second lower push, is at 5. Jog key 69 can be shown by more than one mode: from mode
        // 2 the surface stays where it is, and from mode 4 it goes to mode 1.
        const Row rows[] {
            { "channel button on layer 3", Message::noteOn (ch, 27, (juce::uint8) 127), startState (0, false, 0), 27, 3, false, 0, 2, 0 },
            { "knob in the upper bank", Message::controllerEvent (ch, 82, 1), startState (3, false, 0), 82, 3, true, 0, 1, 0 },
            { "knob push in the upper bank", Message::noteOn (ch, 74, (juce::uint8) 127), startState (0, false, 0), 74, 0, true, 0, 6, 0 },
            { "knob push in the lower bank", Message::noteOn (ch, 64, (juce::uint8) 127), startState (0, true, 0), 64, 0, false, 0, 5, 0 },
            { "jog key of the second pair", Message::noteOn (ch, 70, (juce::uint8) 100), startState (0, false, 0), 70, 0, false, 3, 0, 0 },
            { "jog key shown by the jog mode", Message::noteOn (ch, 69, (juce::uint8) 1), startState (0, false, 2), 69, 0, false, 2, 0, 1 },
            { "jog key of the other pair", Message::noteOn (ch, 69, (juce::uint8) 1), startState (0, false, 4), 69, 0, false, 1, 0, 1 },
            { "jog wheel", Message::controllerEvent (ch, 85, 65), startState (1, true, 4), 85, 1, true, 0, 0, 0 },
            { "fader, any bend", Message::pitchWheel (ch, 16383), startState (2, true, 3), 87, 2, true, 3, 0, 0 },
            { "plain button", Message::controllerEvent (ch, 45, 127), startState (4, false, 1), 45, 4, false, 1, 0, 0 },
        };

        TouchedMap map;

        for (const auto& r : rows)
        {
            const auto next = selectionForTouch (map.model, r.before, r.message);
            // The value is asserted before it is read, since reading an empty optional through the
            // arrow is undefined.
            ASSERT_TRUE (next.has_value()) << r.what;
            EXPECT_EQ (next->selectedControl, r.id) << r.what;
            // What the touched group does not decide must come through from the state before. The
            // fader row, for example, keeps layer 2, the upper bank and jog mode 3.
            EXPECT_EQ (next->currentLayer, r.layer) << r.what;
            EXPECT_EQ (next->upperKnobBank, r.upper) << r.what;
            EXPECT_EQ (next->jogMode, r.jogMode) << r.what;
            EXPECT_EQ (next->jogSide, r.jogSide) << r.what;

            // Ids up to 40 are the channel buttons, five layers of eight. Knobs and their pushes
            // lie between 63 and 84, but jog keys such as 69 and 70 fall inside that range and
            // have to be taken out.
            if (r.id <= 40)
            {
                EXPECT_EQ (next->channelPosition, r.position) << r.what;
            }
            else if (r.id >= 63 && r.id <= 84 && ! ControlIds::isJogKey (r.id))
            {
                EXPECT_EQ (next->knobPosition, r.position) << r.what;
            }

            // The surface's group rules then show the control.
            if (r.id <= 40)
            {
                // This goes the opposite way, from the new layer and position back to an id. A
                // layer that is right beside a position that is wrong would lead to another
                // button.
                EXPECT_EQ (next->channelControlId (next->channelPosition), r.id) << r.what;
            }
            else if (r.id >= 63 && r.id <= 84 && ! ControlIds::isJogKey (r.id))
            {
                EXPECT_EQ (next->knobControlId (next->knobPosition), r.id) << r.what;
            }
            else if (ControlIds::isJogKey (r.id) || r.id == ControlIds::jogWheel)
            {
                EXPECT_EQ (next->jogControlId (next->jogSide), r.id) << r.what;
            }
        }
    }

    TEST (TouchSelection, WhatMatchesNoControlOrIsAReleaseChangesNothing)
    {
        TouchedMap map;
        const auto ch = TouchedMap::channel;
        // The near misses each differ from a real control in one part, its channel, type or
        // number. A note on at velocity 0 is a release by the MIDI standard, and a clock message
        // has no channel to match.
        const std::pair<const char*, Message> rows[] {
            { "unassigned note", Message::noteOn (ch, 1, (juce::uint8) 127) },
            { "right number, wrong channel", Message::controllerEvent (ch - 1, 82, 1) },
            { "right number, wrong type", Message::noteOn (ch, 82, (juce::uint8) 127) },
            { "pitch bend on a channel of no pitch control", Message::pitchWheel (ch + 1, 0) },
            { "the key's release", Message::noteOff (ch, 27, (juce::uint8) 0) },
            { "the key's release as a note on", Message::noteOn (ch, 27, (juce::uint8) 0) },
            { "not a channel message", Message::midiClock() },
        };

        // The state before has a control selected, and the answer must still be empty rather than
        // a copy of that state, so the caller can tell that there is nothing to do.
        for (const auto& [what, message] : rows)
            EXPECT_FALSE (selectionForTouch (map.model, startState (1, true, 2, 5), message).has_value()) << what;
    }

    TEST (TouchSelection, UnderTheHuiFamilyNothingIsSelected)
    {
        OrvPlus model;
        // The same note finds control 1 while the model is still on its starting Mackie map. That
        // shows the empty answers below come from the protocol family and not from a message that
        // could match nothing.
        ASSERT_EQ (touchedControl (model, Message::noteOn (1, 50, (juce::uint8) 127)), 1) << "mackie control 1";

        for (auto hui : { Protocol::proTools, Protocol::usrdefHui })
        {
            model.selectProtocol (hui);
            EXPECT_FALSE (touchedControl (model, Message::noteOn (1, 50, (juce::uint8) 127)).has_value());
            EXPECT_FALSE (touchedControl (model, Message::pitchWheel (1, 0)).has_value());
        }
    }

    TEST (TouchSelection, OfControlsSendingOneMessageTheSelectedOneElseTheLowestIdWins)
    {
        TouchedMap map;
        // The type and the channel are the same for both already, so changing the number from 30
        // to 27 is enough to make the two messages equal.
        map.assign (30, 0x09, 27);   // control 30 now sends what 27 sends
        const auto press = Message::noteOn (TouchedMap::channel, 27, (juce::uint8) 127);

        EXPECT_EQ (touchedControl (map.model, press), 27);
        EXPECT_EQ (touchedControl (map.model, press, 30), 30);
        // Control 45 is selected but sends a controller, so its selection has no say and the lower
        // id wins.
        EXPECT_EQ (touchedControl (map.model, press, 45), 27);
    }

    // What the simulated device plays for a control, by the map it was sent, selects that control
    // (or one that sends exactly the same message) under every MCP-family protocol.
    TEST (TouchSelection, EveryPressOfTheSimulatedDeviceSelectsItsControl)
    {
        for (auto protocol : { Protocol::mackie, Protocol::logic, Protocol::usrdefMcp })
        {
            TouchedMap map;
            map.select (protocol);
            // The decoder and the stream are given the same product id, because they stand for the
            // two ends of one transfer.
            simulator::ProgrammingDecoder decoder (zelvixProductId);
            std::optional<simulator::Programming> programming;

            // The messages go in one by one and in stream order, since the decoder builds the map
            // up across them. An outcome without a programming is passed over, and the last one
            // that has it is kept.
            for (const auto& step : mappingstream::buildMappingStream (map.model.getCurrentMap(), map.model.getTables(), zelvixProductId).steps)
                for (const auto& m : step.messages)
                    if (auto outcome = decoder.handle (m); outcome.programming)
                        programming = outcome.programming;

            ASSERT_TRUE (programming.has_value());
            juce::Array<int> sharing;

            for (int id = 1; id <= controlCount; ++id)
            {
                const auto messages = simulator::messagesOfPress (*programming, id);
                ASSERT_FALSE (messages.empty()) << "control " << id;
                // No selected id is passed, so of two controls with one message the lower is
                // found. That puts the higher id of each pair into the sharing list, in ascending
                // order as the loop runs.
                const auto touched = touchedControl (map.model, messages.front());
                ASSERT_TRUE (touched.has_value()) << "control " << id;
                EXPECT_EQ (map.model.getTables().recordFor (protocol, *touched)[1], map.model.getTables().recordFor (protocol, id)[1]);
                if (*touched != id)
                    sharing.add (id);

                // The press's second message (a key's release) selects nothing.
                if (messages.size() > 1)
                {
                    // A key plays a press and then a release. If the release counted as a touch
                    // too, each key would select twice.
                    EXPECT_FALSE (touchedControl (map.model, messages[1]).has_value()) << "control " << id;
                }
            }

            // The factory maps give three pairs one message: main knob push and the first lower
            // knob push, the main knob and the first lower knob, fader touch and the last side button.
            EXPECT_EQ (sharing, juce::Array<int> ({ 63, 77, 86 })) << toKey (protocol);
        }
    }

    TEST (SimulatedPress, SendsWhatTheHeldMapMakesTheControlSend)
    {
        // The ports are declared before the device that is built on them, so they are also
        // destroyed after it.
        ScopedVirtualPorts ports;
        simulator::SimulatedZelvix device (ports.ports());

        struct Heard : juce::MidiInputCallback
        {
            // Port messages can arrive on a thread other than the test's, so the list is filled
            // under a lock.
            std::mutex lock;
            std::vector<Message> messages;
            void handleIncomingMidiMessage (juce::MidiInput*, const Message& m) override
            {
                std::lock_guard<std::mutex> l (lock);
                messages.push_back (m);
            }
        } heard;

        // The input keeps a reference to the callback, so the callback is declared first and
        // outlives it. Messages reach it once start has been called.
        auto input = midiports::openInputNamed (device.getPortName(), heard);
        ASSERT_NE (input, nullptr);
        input->start();

        EXPECT_EQ (device.press (1).getErrorMessage(), "The simulated device holds no map yet: it plays nothing until a map is sent (Send Data)");

        TouchedMap map;
        auto out = midiports::openOutputNamed (device.getPortName());
        // The map is captured by reference, so each call encodes the protocol selected at that
        // moment. The second call below sends the HUI map this way.
        const auto sendMap = [&]
        {
            for (const auto& step : mappingstream::buildMappingStream (map.model.getCurrentMap(), map.model.getTables(), zelvixProductId).steps)
                for (const auto& m : step.messages)
                    out->sendMessageNow (m);
        };
        sendMap();

        for (int id : { 27, 82, 87 })
            EXPECT_TRUE (device.press (id).wasOk()) << id;

        // Delivery is not immediate. Waiting here lets the list be read below without the lock, as
        // nothing is on its way any more.
        ports.ports().waitUntilDelivered();
        const auto ch = TouchedMap::channel;
        // Three presses make four messages: the key gives a press and a release, the knob one
        // step, and the fader one bend at its centre, 0x2000 = 8192. Comparing hex texts leaves
        // time stamps out and makes a failure readable.
        const std::vector<juce::String> expected {
            juce::String::toHexString (Message::noteOn (ch, 27, (juce::uint8) 127).getRawData(), 3),
            juce::String::toHexString (Message::noteOff (ch, 27, (juce::uint8) 0).getRawData(), 3),
            juce::String::toHexString (Message::controllerEvent (ch, 82, 1).getRawData(), 3),
            juce::String::toHexString (Message::pitchWheel (ch, 0x2000).getRawData(), 3) };
        std::vector<juce::String> got;
        for (const auto& m : heard.messages)
            got.push_back (juce::String::toHexString (m.getRawData(), m.getRawDataSize()));
        EXPECT_EQ (got, expected);

        map.select (Protocol::usrdefHui);
        sendMap();
        EXPECT_EQ (device.press (1).getErrorMessage(), "The simulated device plays no controls of a HUI-family map");

        // The device still holds the HUI map here, yet the answer names the plug, so being
        // unplugged is reported ahead of the map.
        device.unplug();
        EXPECT_EQ (device.press (1).getErrorMessage(), "The simulated device is not plugged in");
        ports.ports().waitUntilDelivered();
        // The count is still four: presses that are refused put nothing on the port.
        EXPECT_EQ (heard.messages.size(), expected.size());
    }

    // The editor's listener hears the device on the message thread, stops when the device goes and
    // hears it again once it is plugged back in.
    TEST (DeviceTouchInput, FollowsTheDeviceInputPortAcrossAnUnplug)
    {
        ScopedVirtualPorts ports;
        simulator::SimulatedZelvix device (ports.ports());
        // No lock is needed here, because the callback runs on the message thread, which it checks
        // itself.
        std::vector<int> heardOnMessageThread;
        DeviceTouchInput input ([&] (const Message& m)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            heardOnMessageThread.push_back (m.getNoteNumber());
        });

        // Two waits are needed: one for the port to deliver, and one that runs the message loop
        // for 20 ms so that the listener's hand-over to the message thread can take place. Without
        // the second the callback would not have run yet.
        const auto play = [&] (int note)
        {
            device.sendToProgram (Message::noteOn (1, note, (juce::uint8) 127));
            ports.ports().waitUntilDelivered();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        };

        input.listenTo ("Another device");
        EXPECT_FALSE (input.isListening());
        input.listenTo (device.getPortName());
        EXPECT_TRUE (input.isListening());
        play (1);

        device.unplug();
        // The test asks for the look itself after each change of plug, so it does not depend on
        // when the listener would next check.
        input.lookForPort();
        EXPECT_FALSE (input.isListening());
        // A lost port must be closed and not just ignored, so no open port may be left at this
        // point.
        EXPECT_EQ (ports.ports().openPortCount(), 0);

        device.replug();
        // The name is not given again: the listener remembers it through the loss and opens the
        // port once it is back.
        input.lookForPort();
        EXPECT_TRUE (input.isListening());
        play (2);

        // An empty name ends the listening, so note 3 is played but must be absent from the list.
        input.listenTo ({});
        play (3);
        EXPECT_EQ (heardOnMessageThread, (std::vector<int> { 1, 2 }));
    }
}
