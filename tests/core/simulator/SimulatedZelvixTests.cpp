/*
 * Sends MIDI messages through virtual ports to a simulated Zelvix and checks what the device makes
 * of them. The helpers build a correct programming stream from a model and flatten it into one
 * list, which tests send whole or damage at a chosen position first. Results are read back from
 * the device as faults, a count of accepted programmings and the last one accepted. Other tests
 * cover the upgrade request and its hook, modes that take over the input, and messages going from
 * the device to the program.
 */
#include <gtest/gtest.h>
#include "link/MappingStream.h"
#include "model/OrvPlus.h"
#include "simulator/SimulatedZelvix.h"
#include "support/VirtualPortsFixture.h"
#include <atomic>

namespace
{
    using simulator::Fault;
    using simulator::SimulatedZelvix;
    using Messages = std::vector<juce::MidiMessage>;

    // Drops the division into steps and keeps the order, so that a message can be addressed by one
    // index.
    Messages flatten (const mappingstream::Stream& stream)
    {
        Messages all;
        for (const auto& step : stream.steps)
            all.insert (all.end(), step.messages.begin(), step.messages.end());
        return all;
    }

    // Built for product 179, so a device simulating another product is not its addressee. Every
    // call makes a new model, and callers are free to edit the list they get.
    Messages goodStream (Protocol p = Protocol::mackie)
    {
        OrvPlus model;
        model.selectProtocol (p);
        return flatten (mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(), 179));
    }

    // The bytes must include the opening 0xF0 and the closing 0xF7. The constructor with pointer
    // and size is used because it takes messages of any length.
    juce::MidiMessage sysex (std::initializer_list<uint8_t> bytes)
    {
        const std::vector<uint8_t> data (bytes);
        return juce::MidiMessage (data.data(), (int) data.size());
    }

    struct SimulatedZelvixTest : VirtualPortsFixture
    {
        // Opens the port by name on every call and closes it on return, so a test that renames the
        // port must pass the new name. The ASSERT leaves this helper but not the test that called
        // it.
        void send (const Messages& messages, const juce::String& name = SimulatedZelvix::defaultPortName)
        {
            auto out = midiports::openOutputNamed (name);
            ASSERT_NE (out, nullptr);
            for (const auto& m : messages)
                out->sendMessageNow (m);
        }
    };

    // Positions in a flattened stream: 0 marker, 1 header, 2-523 byte messages, 524 marker, 525 end.
    constexpr size_t firstByte = 2, secondMarker = 524, endMarkerAt = 525;

    // Two different protocols are sent so that the last programming can be told from the first:
    // both are counted, but index 2 belongs to logic, the second stream.
    TEST_F (SimulatedZelvixTest, AcceptsAWholeStreamAndKeepsTheLastOne)
    {
        SimulatedZelvix device (ports());
        EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ("Tarvik Zelvix MIDI"));
        EXPECT_EQ (midiports::ports().getInputNames(), juce::StringArray ("Tarvik Zelvix MIDI"));

        send (goodStream (Protocol::proTools));
        send (goodStream (Protocol::logic));

        EXPECT_TRUE (device.getFaults().empty());
        EXPECT_EQ (device.getProgrammingCount(), 2);
        EXPECT_FALSE (device.isInsideFrame());
        const auto p = device.getLastProgramming();
        ASSERT_TRUE (p.has_value());
        EXPECT_EQ (p->productId, 179);
        EXPECT_EQ (p->family, 0);
        EXPECT_EQ (p->protocolIndex, 2);
        EXPECT_EQ (p->records.size(), 87u);
    }

    TEST_F (SimulatedZelvixTest, ReportsEveryStructuralFaultInsteadOfAccepting)
    {
        // Edits copy into a new list rather than erase or insert: JUCE's MidiMessage move
        // assignment drops the heap buffer of a long (system-exclusive) destination.
        using Edit = std::function<void (Messages&)>;
        // Despite its name, this returns an edit that leaves out message i; the later messages
        // move up by one.
        const auto at = [] (size_t i)
        {
            return [i] (Messages& m)
            {
                Messages kept;
                for (size_t j = 0; j < m.size(); ++j)
                    if (j != i)
                        kept.push_back (m[j]);
                m.swap (kept);
            };
        };
        // Puts another message in place of message i, so the length and all other positions stay
        // the same.
        const auto replace = [] (size_t i, juce::MidiMessage with) { return [i, with] (Messages& m) { m[i] = with; }; };
        const auto duplicate = [] (size_t i)
        {
            return [i] (Messages& m)
            {
                // Copies messages 0 to i and then i to the end, so message i appears twice. With i
                // = 2 the stream grows from 526 to 527 messages, and there is one byte message too
                // many before the second marker.
                Messages longer (m.begin(), m.begin() + (long) i + 1);
                longer.insert (longer.end(), m.begin() + (long) i, m.end());
                m.swap (longer);
            };
        };

        struct Case { const char* name; Edit edit; Fault::Kind kind; };
        // Each row makes one change to a correct stream. In the headers the product number is
        // split into sevens of bits: 0x01 and 0x33 give 128 + 51 = 179, and 0x34 gives 180. The
        // next two bytes are family and protocol index. A byte travels as two nibbles in the data
        // bytes of a 0x9F message, so 0x10 is one above the limit of 15. The nibble rows hit the
        // eighth and the very last byte message, one in the high half and one in the low.
        const Case cases[] {
            { "no frame start marker",  at (0),                                                                   Fault::Kind::missingStartMarker },
            { "no header",              at (1),                                                                   Fault::Kind::missingHeader },
            { "header of product 180",  replace (1, sysex ({ 0xF0, 0x1D, 0x03, 0x01, 0x34, 0, 1, 0x7F, 0xF7 })), Fault::Kind::wrongProduct },
            { "header of protocol 5",   replace (1, sysex ({ 0xF0, 0x1D, 0x03, 0x01, 0x33, 0, 5, 0x7F, 0xF7 })), Fault::Kind::badHeader },
            { "header of family 2",     replace (1, sysex ({ 0xF0, 0x1D, 0x03, 0x01, 0x33, 2, 1, 0x7F, 0xF7 })), Fault::Kind::badHeader },
            { "hi nibble of 16",        replace (firstByte + 7, { 0x9F, 0x10, 0x00 }),                            Fault::Kind::nibbleAboveFifteen },
            { "lo nibble of 127",       replace (secondMarker - 1, { 0x9F, 0x00, 0x7F }),                         Fault::Kind::nibbleAboveFifteen },
            { "controller in a frame",  replace (firstByte + 100, { 0xB0, 0x07, 0x01 }),                          Fault::Kind::foreignMessage },
            { "note on another channel", replace (firstByte + 100, { 0x9E, 0x01, 0x01 }),                         Fault::Kind::foreignMessage },
            { "one byte short",         at (firstByte + 5),                                                       Fault::Kind::wrongCount },
            { "one byte too many",      duplicate (firstByte), Fault::Kind::wrongCount },
            { "no second marker",       at (secondMarker),                                                        Fault::Kind::missingSecondMarker },
            { "header instead of end",  replace (endMarkerAt, goodStream()[1]),                                   Fault::Kind::missingEndMarker },
        };

        for (const auto& c : cases)
        {
            // A new device for each case, so faults and counts start from nothing and no open
            // frame is carried over.
            SimulatedZelvix device (ports());
            auto messages = goodStream();
            c.edit (messages);
            send (messages);

            const auto faults = device.getFaults();
            ASSERT_FALSE (faults.empty()) << c.name;
            // Only the first fault is compared, since one damaged message can make later ones look
            // wrong as well.
            EXPECT_EQ (faults.front().kind, c.kind) << c.name << ": " << faults.front().description;
            EXPECT_EQ (device.getProgrammingCount(), 0) << c.name;
            EXPECT_FALSE (device.getLastProgramming().has_value()) << c.name;
        }
    }

    TEST_F (SimulatedZelvixTest, AnUnfinishedStreamIsNotAcceptedAndTheNextOneIs)
    {
        SimulatedZelvix device (ports());
        auto truncated = goodStream();
        truncated.pop_back();   // no end marker
        send (truncated);
        // Without its end marker the stream leaves the frame open: nothing is accepted yet, and no
        // fault is expected until the next stream arrives.
        EXPECT_TRUE (device.isInsideFrame());
        EXPECT_EQ (device.getProgrammingCount(), 0);

        // The start of this stream closes the unfinished one with a missing end marker. The new
        // stream is then accepted in full, so its own start is not lost in reporting the fault.
        send (goodStream (Protocol::usrdefHui));
        ASSERT_EQ (device.getFaults().size(), 1u);
        EXPECT_EQ (device.getFaults()[0].kind, Fault::Kind::missingEndMarker);
        EXPECT_EQ (device.getProgrammingCount(), 1);
        EXPECT_EQ (device.getLastProgramming()->protocolIndex, 4);
        EXPECT_EQ (device.getLastProgramming()->family, 1);

        // Outside a frame, ordinary traffic is none of the programming's business.
        device.clearFaults();
        send ({ { 0xB0, 0x07, 0x01 }, { 0x90, 0x3C, 0x7F } });
        EXPECT_TRUE (device.getFaults().empty());
    }

    TEST_F (SimulatedZelvixTest, TheEnterUpgradeModeMessageCallsTheHookInsteadOfFaulting)
    {
        const juce::MidiMessage marker { 0x8F, 0x7F, 0x7F };
        // Has the layout of a programming header for 179, again 128 + 51, but with 0x7F where the
        // protocol index stands. The short form carries 0x00 and 0x55, which is 85.
        const auto longForm179 = sysex ({ 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x7F, 0x7F, 0xF7 });
        const auto shortForm85 = sysex ({ 0xF0, 0x1D, 0x03, 0x00, 0x55, 0x55, 0x7F, 0xF7 });

        // Gives the product to simulate, the messages to send, how often the hook must run and the
        // fault expected, if any. An empty fault means the device must report none.
        struct Case { int product; Messages messages; int requests; std::optional<Fault::Kind> fault; };
        // The same short message is a request to products 26 and 81 but a wrong product to 179.
        // The last row shows that the marker is needed: without it even the matching message does
        // not reach the hook.
        const Case cases[] {
            { 179, { marker, longForm179 }, 1, std::nullopt },
            { 26,  { marker, shortForm85 }, 1, std::nullopt },   // 26 answers to device code 85
            { 81,  { marker, shortForm85 }, 1, std::nullopt },
            { 179, { marker, shortForm85 }, 0, Fault::Kind::wrongProduct },
            { 179, { longForm179 },         0, Fault::Kind::missingStartMarker },
        };

        for (const auto& c : cases)
        {
            SimulatedZelvix device (ports(), c.product);
            int requests = 0;
            device.onUpgradeRequest = [&] (const juce::MidiMessage& m) { ++requests; EXPECT_TRUE (m.isSysEx()); };

            send (c.messages);
            EXPECT_EQ (requests, c.requests) << c.product;
            const auto faults = device.getFaults();

            if (c.fault)
            {
                // Exactly one fault, so a refused request is reported once and not again for each
                // message.
                ASSERT_EQ (faults.size(), 1u) << c.product;
                EXPECT_EQ (faults[0].kind, *c.fault) << c.product;
            }
            else
            {
                EXPECT_TRUE (faults.empty()) << c.product;
            }

            // Either way the device is ready for a programming right afterwards.
            if (c.product == 179)
            {
                send (goodStream());
                EXPECT_EQ (device.getProgrammingCount(), 1);
            }
        }

        // Without a hook the request is ignored.
        SimulatedZelvix device (ports());
        send ({ marker, longForm179 });
        // A full programming after the ignored request shows that the marker and the message left
        // no frame half open.
        send (goodStream());
        EXPECT_TRUE (device.getFaults().empty());
        EXPECT_EQ (device.getProgrammingCount(), 1);
    }

    TEST_F (SimulatedZelvixTest, ModesTakeOverTheInputAndCanSwitchFromTheHook)
    {
        struct RecordingMode : SimulatedZelvix::Mode
        {
            std::vector<juce::MidiMessage> received;
            void receive (const juce::MidiMessage& m) override { received.push_back (m); }
        };

        SimulatedZelvix device (ports());
        // Shared ownership lets the test read what was received while the device holds the mode as
        // well.
        auto upgrade = std::make_shared<RecordingMode>();

        // Runs while the device is still handling the request, and the sender still has the old
        // port open. The mode and the port name must therefore be changeable from within the
        // device's own message handling.
        device.onUpgradeRequest = [&] (const juce::MidiMessage&)
        {
            device.setMode (upgrade);
            device.plugAs ("Tarvik firmware upgrade");
        };

        send ({ { 0x8F, 0x7F, 0x7F }, sysex ({ 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x7F, 0x7F, 0xF7 }) });
        EXPECT_FALSE (device.isInOrdinaryMode());
        EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ("Tarvik firmware upgrade"));

        // The old name is gone by now, so the stream has to go to the new one. All of its messages
        // must land in the mode and none may count as programming.
        send (goodStream(), "Tarvik firmware upgrade");
        EXPECT_EQ (upgrade->received.size(), goodStream().size());
        EXPECT_EQ (device.getProgrammingCount(), 0);

        device.setOrdinaryMode();
        device.plugAs (SimulatedZelvix::defaultPortName);
        send (goodStream());
        EXPECT_TRUE (device.isInOrdinaryMode());
        EXPECT_EQ (device.getProgrammingCount(), 1);
        // Neither the upgrade request nor the stream taken by the other mode may leave a fault
        // behind in the ordinary one.
        EXPECT_TRUE (device.getFaults().empty());
    }

    TEST_F (SimulatedZelvixTest, AnswersReachTheProgramWhilePluggedIn)
    {
        struct Callback : juce::MidiInputCallback
        {
            // Atomic because the callback may run on a different thread from the one that reads
            // the count.
            std::atomic<int> count { 0 };
            void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override { ++count; }
        } callback;

        SimulatedZelvix device (ports(), 179, "Dev");
        // Declared after the callback and the device, so the input is destroyed first and cannot
        // call a callback that no longer exists.
        auto input = midiports::openInputNamed ("Dev", callback);
        ASSERT_NE (input, nullptr);
        // JUCE delivers nothing to an input's callback until it has been started.
        input->start();

        device.sendToProgram ({ 0x9F, 0x01, 0x02 });
        // Delivery need not be finished when sendToProgram returns, so the test waits before it
        // reads the count.
        ports().waitUntilDelivered();
        EXPECT_EQ (callback.count, 1);

        device.unplug();
        EXPECT_FALSE (device.isPlugged());
        EXPECT_TRUE (midiports::ports().getInputNames().isEmpty());
        device.sendToProgram ({ 0x9F, 0x01, 0x02 });
        // Waiting matters here as well: without it the count could still be 1 just because a
        // message was on its way.
        ports().waitUntilDelivered();
        EXPECT_EQ (callback.count, 1);

        // Comes back under the name it was constructed with, not under the default one.
        device.replug();
        EXPECT_TRUE (device.isPlugged());
        EXPECT_EQ (midiports::ports().getInputNames(), juce::StringArray ("Dev"));
    }
}
