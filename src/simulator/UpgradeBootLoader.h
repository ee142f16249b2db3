#pragma once

#include "DelayedActions.h"
#include "../firmware/device/ProductId.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace simulator
{
    // What a device of the range runs in firmware-upgrade mode, apart from its ports: it decodes
    // what it is sent as the real boot loader does (start markers, byte messages, preamble,
    // header, checksum, block numbers in sequence), answers, and keeps the image it was given.
    // Faults a real device shows are switches.
    //
    // receive() runs on the sending thread; answers go out through `reply`, and a device that
    // vanishes calls `vanish`, both with the boot loader's lock held (neither may call back in).
    // An answer the faults hold back goes out later on a thread of the boot loader's own, or
    // from deliverDueReplies, without that lock.
    class UpgradeBootLoader
    {
    public:
        // The steps of an upload as the device sees them, and what a device can do wrong at
        // one: not answer, answer with a power-cycle reply, receive the frame damaged (a bad
        // checksum, so the frame is refused), or disappear as the frame arrives.
        enum class Step { none, connect, erase, block, reset };

        struct StepFault
        {
            enum class Kind { silence, powerCycleReply, badChecksum, vanish };

            Step step = Step::none;
            int block = -1;             // for Step::block: the block's number
            Kind kind = Kind::silence;
        };

        struct Faults
        {
            bool ignoreConnect = false;
            bool ignoreErase = false;
            int ignoreBlock = -1;            // this block arrives intact but gets no answer
            bool ignoreReset = false;
            bool powerCycleOnReset = false;  // a velocity-127 reply instead of the reset answer
            int damageBlock = -1;            // a byte of this block is damaged on the way in
            int vanishAtBlock = -1;          // the device disappears when this block arrives
            StepFault atStep;                // any one fault at any one step

            // The line back to the program, as a busy USB stack can behave: every answer late
            // by this much, and every answer sent once more this long after itself (or only
            // the answer to one block, when doubledBlockReply names it).
            int repliesLateMs = 0;
            int repliesDoubledAfterMs = -1;
            int doubledBlockReply = -1;
        };

        UpgradeBootLoader (tarvik::ProductId,
                           std::function<void (const juce::MidiMessage&)> reply,
                           std::function<void()> vanish);

        void receive (const juce::MidiMessage&);

        // The boot loader starts afresh (the flash keeps what was written).
        void restart();

        void setFaults (const Faults&);

        // Sends at once every held-back answer whose time has come, rather than when the boot
        // loader's thread gets to it: a test settles the line with it before each look, so that
        // a loaded machine never holds an answer past its time.
        void deliverDueReplies();

        // Called with each reset frame that was answered as a reset (not as a power cycle).
        void setOnReset (std::function<void()>);

        // The flash as written since the last erase: whole blocks of 512 bytes.
        std::vector<juce::uint8> storedImage() const;

        // Block numbers of the data blocks received since the last erase, in arrival order.
        std::vector<int> blockNumbersReceived() const;

        int connectsReceived() const;
        int erasesReceived() const;
        int resetsReceived() const;

        // Frames that broke the protocol (bad preamble or header, a block out of sequence, a
        // command out of order, a wrong erase parameter, a damaged checksum, a frame cut short).
        int framesRejected() const;

    private:
        void rejectFrame();
        void commandComplete();
        void handleCommand (juce::uint8 command, juce::uint8 parameter);
        void blockComplete();
        void answer (Step, int block, int note, int velocity = 0x40);
        void answerStep (Step, int block, int note);
        void sendLater (const juce::MidiMessage&, int milliseconds);
        bool faultAt (Step, int block, StepFault::Kind) const;
        bool awaitingBlockMarker() const;

        const tarvik::ProductId product;
        const std::function<void (const juce::MidiMessage&)> reply;
        const std::function<void()> vanish;
        std::function<void()> onReset;

        mutable std::mutex lock;
        Faults faults;

        std::vector<juce::uint8> frame;
        bool inFrame = false, sawBlockMarker = false;

        bool connected = false, erased = false;
        int nextBlock = 0;
        std::vector<juce::uint8> flash;
        std::vector<int> blockNumbers;
        int connects = 0, erases = 0, resets = 0, rejected = 0;

        // Answers held back, in the order they are due.
        std::mutex heldLock;
        std::deque<std::pair<std::chrono::steady_clock::time_point, juce::MidiMessage>> held;

        // Made with the first answer held back (the lock held), so that a boot loader without
        // such faults runs no thread. Last, so that its thread has stopped before anything it
        // uses goes.
        std::unique_ptr<DelayedActions> later;
    };
}
