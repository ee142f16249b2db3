#pragma once

#include "SimulatedUpgradeMode.h"
#include "SimulatedZelvix.h"
#include "WireLog.h"

namespace simulator
{
    // A simulated Zelvix plugged into an in-process port system of its own, in ordinary mode and
    // able to switch into firmware-upgrade mode, installed as the process's port system for as
    // long as this lives. What `mapora --simulate` and the editor's simulated-device build run
    // against, so that both meet the same device.
    class SimulatedSetup
    {
    public:
        SimulatedSetup();
        ~SimulatedSetup();

        // Every message the program sends from now on is also written to the log.
        void logWire (std::shared_ptr<WireLog>);

        // A log over this setup's own ports, for logWire.
        std::shared_ptr<WireLog> makeWireLog (const juce::File&);
        std::shared_ptr<WireLog> makeWireLog (std::unique_ptr<juce::OutputStream> opened, const juce::File&);

        // Starts a log in `file` afresh, created or emptied, and logs to it (createOwnFileAfresh:
        // never through a link or into a file of another user). The reason when it could not.
        juce::String startWireLogAfresh (const juce::File&);

        // Completes the wire log, if there is one: its problem text, empty when it was written.
        juce::String finishWireLog();

        SimulatedZelvix& device()               { return *zelvix; }
        SimulatedUpgradeMode& upgradeMode()     { return *upgrade; }
        midiports::VirtualMidiPorts& ports()    { return *virtualPorts; }

    private:
        std::shared_ptr<midiports::VirtualMidiPorts> virtualPorts;
        std::unique_ptr<SimulatedZelvix> zelvix;
        std::unique_ptr<SimulatedUpgradeMode> upgrade;
        std::shared_ptr<WireLog> log;
        std::shared_ptr<midiports::PortSystem> previous;

        JUCE_DECLARE_NON_COPYABLE (SimulatedSetup)
    };
}
