#pragma once

#include "ProductId.h"
#include "UpgradeOwner.h"
#include "UploadWire.h"
#include "../../link/MidiPorts.h"
#include <atomic>
#include <functional>
#include <vector>

namespace tarvik
{
    // How an upload waits for the device. The defaults are the protocol's own: replies are
    // polled every 33 ms, and a wait gives up after 180 polls (about 5.9 s).
    struct UploadTiming
    {
        int pollMs = 33;
        int pollLimit = 180;

        // A "block written" reply names no block, and a device's replies can reach the program
        // twice or late. Before the last block goes out, and again before the device is told
        // to reset, the upload listens this long for a reply that belongs to no block: one that
        // came later could not be told apart from the last block's own.
        int quietMs = 250;

        // Called before each look at the reply flags. A simulated device in the same process can
        // settle its answers here (e.g. the virtual port system's waitUntilDelivered), so that
        // whether a reply counts never depends on how busy the machine is.
        std::function<void()> settleReplies;
    };

    // Whether uploads pause briefly after every second message (Windows 10 and later).
    bool pacesUploadMessages (juce::SystemStats::OperatingSystemType);

    // Talks to a device in firmware-upgrade mode: opens its upgrade ports, holds the firmware
    // image, decodes the device's replies and writes the image in acknowledged blocks.
    //
    // Everything runs on the message thread except handleIncomingMidiMessage, which the port
    // system calls on its own thread and which only sets the atomic reply flags and counts.
    class MidiInputHandler : public juce::MidiInputCallback
    {
    public:
        MidiInputHandler (UpgradeOwner& owner, ProductId product, UploadTiming timing = {});
        ~MidiInputHandler() override;

        // Opens the input and output port named exactly `portName`; a port that is not found
        // stays closed.
        void openDevices (const juce::String& portName);
        bool areDevicesOpen() const;
        void closeDevices();

        // Replaces the image with the file's bytes, sent later exactly as stored. A file that is
        // missing, unreadable or larger than the largest valid image leaves no image.
        void loadFirmwareFile (const juce::File&);

        const juce::File& getFirmwareFile() const noexcept   { return firmwareFile; }
        juce::uint32 getImageSize() const noexcept           { return imageSize; }
        ProductId getProductId() const noexcept              { return productId; }

        void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage&) override;

        // Clears the reply flags and the count of blocks acknowledged and sent.
        void clearReplyFlags();

        struct ReplyFlags
        {
            bool resetAck = false, eraseAck = false, connectAck = false, powerCycleReply = false;

            // "Block written" replies counted, and whether one of them came when every block
            // that had gone out was already acknowledged: a reply doubled or out of place.
            juce::uint32 blockAcks = 0;
            bool unplacedBlockAck = false;

            bool operator== (const ReplyFlags& o) const
            {
                return resetAck == o.resetAck && eraseAck == o.eraseAck && connectAck == o.connectAck
                       && powerCycleReply == o.powerCycleReply && blockAcks == o.blockAcks
                       && unplacedBlockAck == o.unplacedBlockAck;
            }

            bool operator!= (const ReplyFlags& o) const { return ! (*this == o); }
        };

        // A snapshot of the replies seen since the flags were last cleared.
        ReplyFlags getReplyFlags() const;

        // Connect, erase, install, reset. Ok, or a failure with the text the user sees.
        juce::Result uploadFirmware();

        // How many 1 ms pauses the last upload made between its messages (none where the
        // system does not need them).
        int getPacingPauses() const noexcept   { return pacingPauses; }

        // How long the upload has still to run, in milliseconds, as far as it can be told: each
        // block not yet acknowledged costs its messages' pacing, the poll its reply comes in and
        // the pause after it (longer for the last two), and the reset's reply follows. The
        // device's own speed is not known, so this is the program's side of the time.
        int estimatedMillisecondsLeft() const;

    private:
        // The upload's stages, in order; each fails with the text the user sees.
        juce::Result checkReadyToUpload();
        void startUpload();
        juce::Result connectToDevice();
        juce::Result eraseFirmware();
        juce::Result installImage();
        juce::Result resetDevice();

        // Block `index` of the image sent and acknowledged by a reply of its own, then the
        // pause after it (`pauseMs`), in which no further reply may come.
        juce::Result installBlock (juce::uint32 index, int pauseMs);

        // A command's stage: its status shown, its frame sent, its acknowledgement waited for
        // with a fresh poll allowance (`failure` when none comes), then one pass of the loop.
        juce::Result runCommand (const char* status, const CommandFrame&, const std::atomic<bool>& acknowledgement,
                                 const char* failure);

        // On the input thread: one more "block written" reply.
        void countBlockAck();

        void pace();
        void send (const juce::MidiMessage&);
        void sendAll (const std::vector<juce::MidiMessage>&);

        // A data block's messages; `blocksOut` counts it as sent just before its last message
        // goes, since the device may answer before the port's send returns.
        void sendBlock (const std::vector<juce::MidiMessage>&, juce::uint32 blocksSentWithIt);

        // Runs the loop for `milliseconds`, looking at the replies as a wait does; false as soon
        // as a block reply comes that no block is waiting for.
        bool staysQuietFor (int milliseconds);

        // Polls until `replied` holds; false once the shared poll counter reaches the limit
        // (the counter then starts again at 0).
        bool waitForReply (const std::function<bool()>& replied);
        void poll (const std::function<bool()>& replied);

        UpgradeOwner& owner;
        std::unique_ptr<midiports::InputPort> input;
        std::unique_ptr<midiports::OutputPort> output;
        juce::File firmwareFile;
        std::vector<Byte> image;          // imageSize bytes and a terminating zero
        juce::uint32 imageSize = 0;
        ProductId productId;

        std::atomic<bool> resetAck { false }, eraseAck { false }, connectAck { false }, powerCycleReply { false };

        // A reply counts for one block only, and only for a block whose last byte had gone out
        // when it came: the input thread counts replies against the blocks sent, and marks a
        // reply beyond them, which the upload then cannot place.
        std::atomic<juce::uint32> blockAcks { 0 }, blocksOut { 0 };
        std::atomic<bool> unplacedBlockAck { false };

        UploadTiming timing;
        juce::uint32 uploadTotal = 0;     // the progress's units: image bytes and three commands
        int pollCount = 0;
        int pacingCount = 0;
        int pacingPauses = 0;
        bool paced = false;

        JUCE_DECLARE_NON_COPYABLE (MidiInputHandler)
    };
}
