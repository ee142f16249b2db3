#pragma once

#include "ProductId.h"
#include "UpgradeOwner.h"
#include "UploadWire.h"
#include "../link/MidiPorts.h"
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
    // system calls on its own thread and which only sets the atomic reply flags.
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
        void clearReplyFlags();

        struct ReplyFlags
        {
            bool resetAck, blockAck, eraseAck, connectAck, powerCycleReply;
        };

        // A snapshot of the replies seen since the flags were last cleared.
        ReplyFlags getReplyFlags() const;

        // Connect, erase, install, reset. Ok, or a failure with the text the user sees.
        juce::Result uploadFirmware();

        // How many 1 ms pauses the last upload made between its messages (none where the
        // system does not need them).
        int getPacingPauses() const noexcept   { return pacingPauses; }

    private:
        // The upload's stages, in order; each fails with the text the user sees.
        juce::Result checkReadyToUpload();
        void startUpload();
        juce::Result connectToDevice();
        juce::Result eraseFirmware();
        juce::Result installImage();
        juce::Result resetDevice();

        // One data block sent and acknowledged; false once both wait phases ran out.
        bool installBlock (Byte blockNumber, juce::uint32 offset);

        // A command's stage: its status shown, its frame sent, its acknowledgement waited for
        // with a fresh poll allowance (`failure` when none comes), then one pass of the loop.
        juce::Result runCommand (const char* status, const CommandFrame&, const std::atomic<bool>& acknowledgement,
                                 const char* failure);

        void pace();
        void send (const juce::MidiMessage&);
        void sendAll (const std::vector<juce::MidiMessage>&);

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

        std::atomic<bool> resetAck { false }, blockAck { false }, eraseAck { false },
                          connectAck { false }, powerCycleReply { false };

        UploadTiming timing;
        juce::uint32 uploadTotal = 0;     // the progress's units: image bytes and three commands
        int pollCount = 0;
        int pacingCount = 0;
        int pacingPauses = 0;
        bool paced = false;

        JUCE_DECLARE_NON_COPYABLE (MidiInputHandler)
    };
}
