#pragma once

#include "UpgradeBootLoader.h"
#include "../link/VirtualMidiPorts.h"
#include <atomic>

namespace simulator
{
    // A device of the range in firmware-upgrade mode on the virtual port system: an input and
    // an output port named "Tarvik firmware upgrade" with the boot loader behind them.
    class SimulatedUpgradeDevice
    {
    public:
        using Faults = UpgradeBootLoader::Faults;

        SimulatedUpgradeDevice (midiports::VirtualMidiPorts&, tarvik::ProductId, bool present = true);
        ~SimulatedUpgradeDevice();

        // Upgrade mode starting (its ports appear) and ending (they disappear).
        void appear();
        void vanish();
        bool isPresent() const;

        // A device quicker than any real one: its answer has reached the program before the
        // program's send of the last byte returns.
        void setAnswersBeforeSendReturns (bool);

        UpgradeBootLoader& bootLoader() noexcept   { return loader; }

        // Every answer due by now, held back or queued, has reached the program.
        void settle();

        // Shortcuts to the boot loader.
        void setFaults (const Faults& f)                        { loader.setFaults (f); }
        std::vector<juce::uint8> storedImage() const            { return loader.storedImage(); }
        std::vector<int> blockNumbersReceived() const           { return loader.blockNumbersReceived(); }
        int connectsReceived() const                            { return loader.connectsReceived(); }
        int erasesReceived() const                              { return loader.erasesReceived(); }
        int resetsReceived() const                              { return loader.resetsReceived(); }
        int framesRejected() const                              { return loader.framesRejected(); }

    private:
        void removePorts();

        midiports::VirtualMidiPorts& ports;
        mutable std::mutex portsLock;
        midiports::VirtualMidiPorts::PortId inputPort = 0, outputPort = 0;
        bool present = false;
        std::atomic<bool> answersBeforeSendReturns { false };
        UpgradeBootLoader loader;
    };
}
