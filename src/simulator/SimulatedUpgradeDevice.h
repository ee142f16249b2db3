#pragma once

#include "../firmware/ProductId.h"
#include "../link/VirtualMidiPorts.h"
#include <mutex>
#include <vector>

namespace simulator
{
    // A device of the range in firmware-upgrade mode, on the virtual port system: an input and
    // an output port named "Tarvik firmware upgrade". It decodes what it is sent as the device's
    // boot loader does (start markers, byte messages, preamble, header, checksum, block numbers
    // in sequence), answers, and keeps the image it was given. Faults a real device shows are
    // switches.
    class SimulatedUpgradeDevice
    {
    public:
        struct Faults
        {
            bool ignoreConnect = false;
            bool ignoreErase = false;
            int ignoreBlock = -1;            // this block arrives intact but gets no answer
            bool ignoreReset = false;
            bool powerCycleOnReset = false;  // a velocity-127 reply instead of the reset answer
            int damageBlock = -1;            // a byte of this block is damaged on the way in
            int vanishAtBlock = -1;          // the device disappears when this block arrives
        };

        SimulatedUpgradeDevice (midiports::VirtualMidiPorts&, tarvik::ProductId, bool present = true);
        ~SimulatedUpgradeDevice();

        // Upgrade mode starting (its ports appear) and ending (they disappear).
        void appear();
        void vanish();
        bool isPresent() const;

        void setFaults (const Faults&);

        // A device quicker than any real one: its answer has reached the program before the
        // program's send of the last byte returns.
        void setAnswersBeforeSendReturns (bool);

        // The flash as written since the last erase: whole blocks of 512 bytes.
        std::vector<juce::uint8> storedImage() const;

        // Block numbers of the data blocks received since the last erase, in arrival order.
        std::vector<int> blockNumbersReceived() const;

        int connectsReceived() const;
        int erasesReceived() const;
        int resetsReceived() const;

        // Frames that broke the protocol (bad preamble or header, a block out of sequence, a
        // command out of order, a wrong erase parameter, a damaged checksum).
        int framesRejected() const;

    private:
        void receive (const juce::MidiMessage&);
        void frameComplete();
        void handleCommand (juce::uint8 command, juce::uint8 parameter);
        void handleBlock();
        void answer (int note, int velocity = 0x40);
        void vanishLocked();

        midiports::VirtualMidiPorts& ports;
        const tarvik::ProductId product;

        mutable std::mutex lock;
        midiports::VirtualMidiPorts::PortId inputPort = 0, outputPort = 0;
        bool present = false;
        Faults faults;
        bool answersBeforeSendReturns = false;

        // Decoder
        std::vector<juce::uint8> frame;
        bool inFrame = false;
        bool sawBlockMarker = false;

        // Boot loader state
        bool connected = false, erased = false;
        int nextBlock = 0;
        std::vector<juce::uint8> flash;
        std::vector<int> blockNumbers;
        int connects = 0, erases = 0, resets = 0, rejected = 0;
    };
}
