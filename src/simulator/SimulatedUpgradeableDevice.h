#pragma once

#include "DelayedActions.h"
#include "SimulatedUpgradeDevice.h"
#include "../firmware/UploadWire.h"

namespace simulator
{
    // A device of the range as the upgrader meets it: in ordinary mode it has an input and an
    // output port under its own name; its enter-upgrade-mode message (its product's code, in the
    // form it understands, after a frame start marker) unplugs those at once, and a moment later
    // the upgrade ports appear. After an acknowledged reset it comes back in ordinary mode.
    //
    // Ordinary mode here only listens for the switch; the Zelvix's mapping decoding lives in
    // its own simulator.
    class SimulatedUpgradeableDevice
    {
    public:
        SimulatedUpgradeableDevice (midiports::VirtualMidiPorts&, tarvik::ProductId, const juce::String& portName,
                                    int switchDelayMs = 300);
        ~SimulatedUpgradeableDevice();

        tarvik::ProductId getProductId() const noexcept   { return product; }
        const juce::String& getPortName() const noexcept  { return portName; }

        bool isInOrdinaryMode() const;
        bool isInUpgradeMode() const                      { return upgrade.isPresent(); }

        // Enter-upgrade-mode messages recognised so far (also those refused).
        int upgradeRequestsReceived() const;

        // A device that hears the request but never switches.
        void setRefusesUpgrade (bool);

        SimulatedUpgradeDevice& upgradeDevice() noexcept  { return upgrade; }

        // Which form of the enter-upgrade-mode message a product switches on: the short one for
        // 26 and 81, and for the Tessik 12 to 27 (101 to 104), which is why the program follows
        // the long form with the short one for those.
        static tarvik::UpgradeModeMessageForm formUnderstoodBy (tarvik::ProductId);

    private:
        void plugOrdinary();
        void unplugOrdinary();
        void receiveOrdinary (const juce::MidiMessage&);

        midiports::VirtualMidiPorts& ports;
        const tarvik::ProductId product;
        const juce::String portName;
        const int switchDelayMs;

        mutable std::mutex lock;
        midiports::VirtualMidiPorts::PortId ordinaryInput = 0, ordinaryOutput = 0;
        bool ordinaryPlugged = false;
        bool afterMarker = false;
        bool refuses = false;
        int requests = 0;

        SimulatedUpgradeDevice upgrade;
        DelayedActions delayed;   // last: stopped before the parts it acts on go
    };
}
