/*
 * Checks the rules that code using midiports depends on, with virtual ports in place of hardware.
 * Tests register ports on the fixture, open them by name through midiports and push messages
 * either way. Output reaches the port's receiver before the send returns, whereas input arrives on
 * another thread, so tests call waitUntilDelivered before they read the callback's counters. The
 * last test covers installing and restoring the port system itself.
 */
#include <gtest/gtest.h>
#include "support/VirtualPortsFixture.h"
#include <atomic>
#include <thread>

namespace
{
    // Records what reaches a program's input callback, and on which thread.
    struct RecordingCallback : juce::MidiInputCallback
    {
        // The counters and flags are atomic because the delivery thread writes them while the test
        // thread reads them.
        std::atomic<int> count { 0 };
        std::atomic<bool> inCallback { false };
        std::atomic<int> delayMs { 0 };
        std::atomic<std::thread::id> thread {};
        // Not atomic, so it has to be set before a message is sent.
        std::function<void()> onMessage;

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override
        {
            // Raised first and lowered last, so a test that finds it true knows that a delivery is
            // in progress.
            inCallback = true;
            thread = std::this_thread::get_id();

            // An optional delay keeps the callback running long enough for a test to stop the
            // input in the middle of it.
            if (delayMs > 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (delayMs.load()));

            // Counted before inCallback is cleared, so a waiting test sees at least one of the two
            // change, however short the call is.
            ++count;

            if (onMessage)
                onMessage();

            inCallback = false;
        }
    };

    const juce::MidiMessage note { 0x90, 60, 100 };

    using MidiPortLayer = VirtualPortsFixture;

    TEST_F (MidiPortLayer, ListsPortsInRegistrationOrderAndOpensTheFirstOfEqualNames)
    {
        std::vector<int> received;
        // Each receiver records its own number, which shows which of the two equally named ports
        // was opened.
        ports().addOutputPort ("Tarvik Zelvix MIDI", [&] (const juce::MidiMessage&) { received.push_back (1); });
        ports().addOutputPort ("Other", [&] (const juce::MidiMessage&) { received.push_back (2); });
        ports().addOutputPort ("Tarvik Zelvix MIDI", [&] (const juce::MidiMessage&) { received.push_back (3); });
        // Registered against alphabetical order, so a sorted list would fail.
        ports().addInputPort ("In B");
        ports().addInputPort ("In A");

        EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ({ "Tarvik Zelvix MIDI", "Other", "Tarvik Zelvix MIDI" }));
        EXPECT_EQ (midiports::ports().getInputNames(), juce::StringArray ({ "In B", "In A" }));

        auto out = midiports::openOutputNamed ("Tarvik Zelvix MIDI");
        ASSERT_NE (out, nullptr);
        out->sendMessageNow (note);
        EXPECT_EQ (received, std::vector<int> { 1 });

        // Neither a different case nor the beginning of a name is a match.
        EXPECT_EQ (midiports::openOutputNamed ("tarvik zelvix midi"), nullptr);
        EXPECT_EQ (midiports::openOutputNamed ("Tarvik Zelvix"), nullptr);
        // With three outputs, index 3 is the first one past the end.
        EXPECT_EQ (midiports::ports().openOutput (3), nullptr);
        EXPECT_EQ (midiports::ports().openOutput (-1), nullptr);
    }

    TEST_F (MidiPortLayer, BlocksArriveInOrderAtSamePosition)
    {
        std::vector<int> notes;
        ports().addOutputPort ("Dev", [&] (const juce::MidiMessage& m) { notes.push_back (m.getNoteNumber()); });

        juce::MidiBuffer block;
        // All four events share position 0 and their notes are unsorted, so only insertion order
        // gives the expected list.
        for (int n : { 5, 3, 9, 1 })
            block.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 1), 0);

        midiports::openOutputNamed ("Dev")->sendBlockOfMessagesNow (block);
        EXPECT_EQ (notes, (std::vector<int> { 5, 3, 9, 1 }));
    }

    TEST_F (MidiPortLayer, UnpluggedPortsDisappearAndSwallowWhatIsSent)
    {
        int received = 0;
        const auto out = ports().addOutputPort ("Dev", [&] (const juce::MidiMessage&) { ++received; });
        const auto in = ports().addInputPort ("Dev");

        RecordingCallback callback;
        auto output = midiports::openOutputNamed ("Dev");
        auto input = midiports::openInputNamed ("Dev", callback);
        ASSERT_NE (output, nullptr);
        ASSERT_NE (input, nullptr);
        input->start();

        // The handles were opened before the ports go, so what follows tests handles that outlive
        // their port.
        ports().removePort (out);
        ports().removePort (in);
        EXPECT_TRUE (midiports::ports().getOutputNames().isEmpty());
        EXPECT_TRUE (midiports::ports().getInputNames().isEmpty());

        output->sendMessageNow (note);
        ports().sendFromDevice (in, note);
        // Without this wait, a count of zero could merely mean that the message had not arrived
        // yet.
        ports().waitUntilDelivered();
        EXPECT_EQ (received, 0);
        EXPECT_EQ (callback.count, 0);

        // Replugged hardware is a new port: the old handles stay dead, new ones work.
        ports().addOutputPort ("Dev", [&] (const juce::MidiMessage&) { ++received; });
        output->sendMessageNow (note);
        EXPECT_EQ (received, 0);
        midiports::openOutputNamed ("Dev")->sendMessageNow (note);
        EXPECT_EQ (received, 1);
    }

    TEST_F (MidiPortLayer, ABusyPortIsListedButCannotBeOpened)
    {
        const auto out = ports().addOutputPort ("Busy", {});
        const auto in = ports().addInputPort ("Busy");
        // Set before any attempt to open; the port stays in the list, and opening it gives a null
        // pointer instead of a handle.
        ports().setOpenable (out, false);
        ports().setOpenable (in, false);

        RecordingCallback callback;
        EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ("Busy"));
        EXPECT_EQ (midiports::openOutputNamed ("Busy"), nullptr);
        EXPECT_EQ (midiports::openInputNamed ("Busy", callback), nullptr);
    }

    TEST_F (MidiPortLayer, RepliesArriveOnAThreadOfTheirOwnOnlyWhileStarted)
    {
        const auto in = ports().addInputPort ("Dev");
        // Declared before the input, so it is destroyed after it and outlives any delivery.
        RecordingCallback callback;
        auto input = midiports::openInputNamed ("Dev", callback);
        ASSERT_NE (input, nullptr);

        ports().sendFromDevice (in, note);   // not started yet: dropped
        // Waiting before start() makes sure the early message is gone and cannot be counted with
        // the two sent later.
        ports().waitUntilDelivered();
        EXPECT_EQ (callback.count, 0);

        input->start();
        ports().sendFromDevice (in, note);
        ports().sendFromDevice (in, note);
        ports().waitUntilDelivered();
        EXPECT_EQ (callback.count, 2);
        EXPECT_NE (callback.thread.load(), std::this_thread::get_id());
    }

    TEST_F (MidiPortLayer, NoCallbackRunsOnceStopOrCloseHasReturned)
    {
        const auto in = ports().addInputPort ("Dev");
        RecordingCallback callback;
        callback.delayMs = 2;
        auto input = midiports::openInputNamed ("Dev", callback);
        input->start();

        // Twenty messages at 2 ms each keep the delivery thread busy for about 40 ms, so stop() is
        // called while messages are still waiting.
        for (int i = 0; i < 20; ++i)
            ports().sendFromDevice (in, note);

        // Makes sure that delivery has really begun before stopping.
        while (callback.count == 0)
            std::this_thread::yield();

        input->stop();
        EXPECT_FALSE (callback.inCallback);
        // Read after stop() has returned; from here on the count must not move, neither for
        // messages still waiting nor for a new one.
        const int countAtStop = callback.count;

        ports().sendFromDevice (in, note);
        ports().waitUntilDelivered();
        EXPECT_EQ (callback.count, countAtStop);

        // Closing while a delivery is in progress waits for it likewise.
        input->start();
        ports().sendFromDevice (in, note);
        // Leaves the loop during the callback or, if that was missed, once the count has risen, so
        // it cannot spin forever on a quick delivery.
        while (! callback.inCallback && callback.count == countAtStop)
            std::this_thread::yield();
        input.reset();
        EXPECT_FALSE (callback.inCallback);
    }

    TEST_F (MidiPortLayer, ACallbackMayCloseAnotherInputOfTheSamePort)
    {
        const auto in = ports().addInputPort ("Dev");
        // Both callbacks are declared before the inputs that use them, so the inputs are destroyed
        // first.
        RecordingCallback first, second;
        auto firstInput = midiports::openInputNamed ("Dev", first);
        auto secondInput = midiports::openInputNamed ("Dev", second);
        firstInput->start();
        secondInput->start();

        // Runs on the delivery thread, in the middle of the delivery that would reach the second
        // input next. Closing must neither wait for that same delivery, which would hang, nor let
        // the closed input still be called.
        first.onMessage = [&] { secondInput.reset(); };
        ports().sendFromDevice (in, note);
        ports().waitUntilDelivered();

        EXPECT_EQ (first.count, 1);
        EXPECT_EQ (second.count, 0);
    }

    TEST (MidiPortLayerInstall, ScopedVirtualPortsPutsThePreviousSystemBack)
    {
        // Uses no fixture, so this is whichever system was installed before the test; addresses
        // are compared because the very same object must return.
        auto* before = &midiports::ports();

        {
            ScopedVirtualPorts outer;
            EXPECT_EQ (&midiports::ports(), &outer.ports());

            {
                ScopedVirtualPorts inner;
                inner.ports().addOutputPort ("Inner", {});
                EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ("Inner"));
            }

            EXPECT_EQ (&midiports::ports(), &outer.ports());
            // The port added to the inner system must not show up in the outer one.
            EXPECT_TRUE (midiports::ports().getOutputNames().isEmpty());
        }

        EXPECT_EQ (&midiports::ports(), before);
    }
}
