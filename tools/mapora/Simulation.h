#pragma once

#include "CommandLine.h"
#include "link/VirtualMidiPorts.h"
#include "simulator/SimulatedUpgradeMode.h"
#include "simulator/SimulatedZelvix.h"
#include "WireLog.h"

namespace mapora
{
    // With --simulate, the command talks to an in-process simulated Zelvix instead of the
    // system's MIDI ports; with --wire-log FILE as well, every message the device receives is
    // written to FILE. Without --simulate this does nothing.
    class Simulation
    {
    public:
        explicit Simulation (const CommandLine&);
        ~Simulation();

        bool isActive() const                        { return device != nullptr; }
        simulator::SimulatedZelvix* getDevice()      { return device.get(); }

        // A usage or set-up problem (e.g. --wire-log without --simulate); empty when fine.
        juce::String getProblem() const              { return problem; }

        // Completes the wire log, if there is one: its problem text, empty when it was written.
        juce::String finishWireLog();

        // What the device now holds, in lines for the user: its programming, or its firmware.
        juce::StringArray describeProgramming() const;
        juce::StringArray describeFirmware() const;

    private:
        std::shared_ptr<midiports::VirtualMidiPorts> ports;
        std::shared_ptr<midiports::PortSystem> previous;
        std::shared_ptr<WireLog> log;
        std::unique_ptr<simulator::SimulatedZelvix> device;
        std::unique_ptr<simulator::SimulatedUpgradeMode> upgradeMode;
        juce::String problem;
    };
}
