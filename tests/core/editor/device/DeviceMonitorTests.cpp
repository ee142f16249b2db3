// The device monitor's lines: what each message means, the control of the current map that
// sends it under every protocol family, and the log that keeps the newest lines.
#include <gtest/gtest.h>
#include "editor/device/DeviceMonitor.h"
#include "editor/session/FreshSession.h"

namespace
{
    using juce::MidiMessage;

    // The expected texts hold a middle dot (bytes c2 b7) and an arrow (e2 86 92). A juce::String
    // made straight from a char pointer expects ASCII, so these bytes have to be named as UTF-8 to
    // compare equal.
    juce::String utf8 (const char* text)   { return juce::String (juce::CharPointer_UTF8 (text)); }

    // The message comes in by value, so the stamp goes on a copy and a temporary can be stamped
    // inside an expression. The time is in milliseconds, the unit the log subtracts its start time
    // from.
    MidiMessage stamped (MidiMessage m, double ms)
    {
        m.setTimeStamp (ms);
        return m;
    }

    TEST (DeviceMonitor, WhatEachKindOfMessageMeans)
    {
        struct Case { MidiMessage message; bool hui; const char* meaning; };
        // The octave in a note's name is the number divided by 12, less one: 60 is C(4), 50 is
        // D(3) and 36 is C(2). A bend is one 14-bit number from 0 to 16383, with 8192 as its
        // centre.
        const Case cases[] {
            { MidiMessage::noteOn (1, 50, (juce::uint8) 127), false, "Note on D(3) (50) velocity 127, channel 1" },
            { MidiMessage::noteOff (10, 36, (juce::uint8) 0), false, "Note off C(2) (36) velocity 0, channel 10" },
            { MidiMessage (0x90, 60, 0), false, "Note off C(4) (60) velocity 0, channel 1" },   // a note on at velocity 0
            { MidiMessage::controllerEvent (1, 16, 65), false, "CC 16 = 65, channel 1" },
            { MidiMessage::pitchWheel (1, 8192), false, "Pitch bend 8192, channel 1" },
            { MidiMessage::pitchWheel (16, 0), false, "Pitch bend 0, channel 16" },
            { MidiMessage::controllerEvent (1, 0x0F, 9), false, "CC 15 = 9, channel 1" },     // no zone outside HUI
            { MidiMessage::channelPressureChange (3, 20), false, "Channel pressure 20 Channel 3" },   // in JUCE's words
            { MidiMessage::programChange (2, 5), false, "Program change 5, channel 2" },
        };

        for (const auto& c : cases)
        {
            // Each case starts with no zone (-1), so nothing a previous message left behind can
            // colour its meaning.
            int zone = -1;
            EXPECT_EQ (devicemonitor::meaningOf (c.message, c.hui, zone), c.meaning);
        }

        // Under HUI a zone, then its port pressed and released; a port before any zone.
        int zone = -1;
        // These four calls share one zone and their order matters. Controller 0x0F stores its
        // value, here 9, and controller 0x2F is then read against it. In 0x41 the low digit is
        // port 1 and the 0x40 part means on, so 0x01 is the same port going off. The first call
        // comes before any zone is stored and must say so.
        EXPECT_EQ (devicemonitor::meaningOf (MidiMessage::controllerEvent (1, 0x2F, 0x41), true, zone), "HUI port 1 on, no zone yet");
        EXPECT_EQ (devicemonitor::meaningOf (MidiMessage::controllerEvent (1, 0x0F, 9), true, zone), "HUI zone 9");
        EXPECT_EQ (devicemonitor::meaningOf (MidiMessage::controllerEvent (1, 0x2F, 0x41), true, zone), "HUI port 1 on, zone 9");
        EXPECT_EQ (devicemonitor::meaningOf (MidiMessage::controllerEvent (1, 0x2F, 0x01), true, zone), "HUI port 1 off, zone 9");
    }

    TEST (DeviceMonitor, TheControlThatSendsItUnderEachFamily)
    {
        // The messages are a list because a HUI control takes two of them to name: the zone, then
        // the port.
        struct Case { Protocol protocol; std::vector<MidiMessage> messages; const char* control; };
        // A release names the same control as its press, both as a note off and as a HUI port
        // going off. The channel counts as well: note 50 is a control on channel 1 and none on
        // channel 2.
        const Case cases[] {
            { Protocol::mackie, { MidiMessage::noteOn (1, 50, (juce::uint8) 127) }, "Channel 1, layer 1 \xc2\xb7 D(3)" },
            { Protocol::mackie, { MidiMessage::noteOff (1, 50, (juce::uint8) 0) }, "Channel 1, layer 1 \xc2\xb7 D(3)" },
            { Protocol::mackie, { MidiMessage::controllerEvent (1, 17, 1) }, "Knob 2, lower bank \xc2\xb7 CC17" },
            { Protocol::mackie, { MidiMessage::pitchWheel (1, 8192) }, "Fader \xc2\xb7 PB.1" },
            { Protocol::mackie, { MidiMessage::noteOn (1, 98, (juce::uint8) 127) }, "Jog key left, second pair \xc2\xb7 D(7)" },
            { Protocol::mackie, { MidiMessage::noteOn (2, 50, (juce::uint8) 127) }, "no control" },
            { Protocol::usrdefMcp, { MidiMessage::noteOn (1, 52, (juce::uint8) 127) }, "Channel 1, layer 3 \xc2\xb7 E(3)" },
            { Protocol::proTools, { MidiMessage::controllerEvent (1, 0x0F, 9), MidiMessage::controllerEvent (1, 0x2F, 0x41) },
              "Channel 1, layer 1 \xc2\xb7 Edit" },
            { Protocol::proTools, { MidiMessage::controllerEvent (1, 0x0F, 9), MidiMessage::controllerEvent (1, 0x2F, 0x01) },
              "Channel 1, layer 1 \xc2\xb7 Edit" },
            { Protocol::proTools, { MidiMessage::controllerEvent (1, 0x2F, 0x41) }, "no control" },
            { Protocol::usrdefHui, { MidiMessage::noteOn (1, 50, (juce::uint8) 127) }, "no control" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (toKey (c.protocol));
            // A new session and log for each case keep the protocol, the selection and a HUI zone
            // of one row from reaching the next.
            FreshSession session;
            session.chooseProtocol (c.protocol);
            devicemonitor::Log log (0);
            juce::Array<MidiMessage> messages;
            for (const auto& m : c.messages)
                messages.add (m);

            log.add (session.model(), session.selection(), messages);
            // The size is asserted first because back() on an empty list is undefined. The last
            // line is the one compared: in the HUI rows with a zone it is the port message, which
            // completes the control.
            ASSERT_EQ (log.lines().size(), c.messages.size());
            EXPECT_EQ (log.lines().back().control, utf8 (c.control)) << log.lines().back().meaning;
        }
    }

    // Three pairs of the factory Mackie map send the same message: the selected one is named,
    // else the lower id, as touch to select picks.
    TEST (DeviceMonitor, OfTwoControlsThatSendOneMessageTheSelectedOneElseTheLowerId)
    {
        struct Case { MidiMessage message; int lower, higher; };
        const Case cases[] {
            { MidiMessage::noteOn (1, 104, (juce::uint8) 127), 61, ControlIds::faderTouch },
            { MidiMessage::noteOn (1, 32, (juce::uint8) 127), ControlIds::mainKnobPush, ControlIds::firstLowerKnobPush },
            { MidiMessage::controllerEvent (1, 16, 1), ControlIds::mainKnob, ControlIds::firstLowerKnob },
        };

        FreshSession session;

        for (const auto& c : cases)
        {
            // A selected id of 0 stands for no selection. For the first pair, 0 gives 61, the
            // fader touch gives itself, and 61 gives 61 again.
            for (const auto selected : { 0, c.higher, c.lower })
            {
                SCOPED_TRACE (juce::String (c.lower) + " or " + juce::String (c.higher) + ", selected " + juce::String (selected));
                EXPECT_EQ (devicemonitor::controlOf (session.model(), c.message, selected, -1), selected == c.higher ? c.higher : c.lower);
            }
        }
    }

    TEST (DeviceMonitor, TheLogKeepsTheNewestLinesMarksTouchesAndPauses)
    {
        FreshSession session;
        // Line times count from this start, so a message stamped 1012.34 is shown at 12.3 ms.
        devicemonitor::Log log (1000.0);

        // A burst of 1,500 controller values: the newest 1,000 stay, oldest first.
        juce::Array<MidiMessage> burst;
        // The stamps run from 1000 to 2499, which makes line times 0 to 1499. Dropping the oldest
        // 500 leaves 500 to 1499, and the last value is 1499 % 128 = 91.
        for (int i = 0; i < 1500; ++i)
            burst.add (stamped (MidiMessage::controllerEvent (1, 60, i % 128), 1000.0 + i));

        log.add (session.model(), session.selection(), burst);
        ASSERT_EQ ((int) log.lines().size(), devicemonitor::maximumLines);
        EXPECT_DOUBLE_EQ (log.lines().front().milliseconds, 500.0);
        EXPECT_DOUBLE_EQ (log.lines().back().milliseconds, 1499.0);
        EXPECT_EQ (log.lines().back().meaning, "CC 60 = 91, channel 1");
        EXPECT_EQ (log.lines().back().control, utf8 ("Jog wheel \xc2\xb7 CC60"));

        // A touch that selects is marked; its release selects nothing.
        log.clear();
        // Both messages name the same control, so the mark has to come from the kind of message
        // and not from the control alone.
        log.add (session.model(), session.selection(),
                 { stamped (MidiMessage::noteOn (1, 50, (juce::uint8) 127), 1012.34), stamped (MidiMessage::noteOff (1, 50), 1100.0) });
        ASSERT_EQ (log.lines().size(), 2u);
        EXPECT_TRUE (log.lines()[0].selects);
        EXPECT_FALSE (log.lines()[1].selects);
        // Between the time and the meaning stand the raw bytes in hex: 90 is a note on for channel
        // 1, 32 is note 50 and 7F is velocity 127. The note off is given no velocity, which shows
        // as 00.
        EXPECT_EQ (log.text(), utf8 ("     12.3 ms  90 32 7F  Note on D(3) (50) velocity 127, channel 1  \xe2\x86\x92  Channel 1, layer 1 \xc2\xb7 D(3) (selected)\n"
                                     "    100.0 ms  80 32 00  Note off D(3) (50) velocity 0, channel 1  \xe2\x86\x92  Channel 1, layer 1 \xc2\xb7 D(3)\n"));

        // Messages that arrive during a pause are not added: the burst of 1,500 leaves the two
        // lines already there, which stay readable.
        log.setPaused (true);
        log.add (session.model(), session.selection(), burst);
        EXPECT_EQ (log.lines().size(), 2u);
    }

    TEST (DeviceMonitor, ThePortLine)
    {
        // An empty name means that no port was chosen, which must read differently from a chosen
        // port that has gone. With a name, the flag picks between listening and waiting for the
        // port to return.
        EXPECT_EQ (devicemonitor::portLine ({}, false), "No port chosen: choose the device with Connect");
        EXPECT_EQ (devicemonitor::portLine ("Tarvik Zelvix MIDI", true), "Listening to Tarvik Zelvix MIDI");
        EXPECT_EQ (devicemonitor::portLine ("Tarvik Zelvix MIDI", false), "Port gone: Tarvik Zelvix MIDI. Lines resume when it is back.");
    }
}
