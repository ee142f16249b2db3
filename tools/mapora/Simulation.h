#pragma once

#include "CommandLine.h"
#include "simulator/SimulatedSetup.h"

class OrvPlus;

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

        bool isActive() const                        { return setup != nullptr; }
        simulator::SimulatedZelvix* getDevice()      { return setup != nullptr ? &setup->device() : nullptr; }

        // A usage or set-up problem (e.g. --wire-log without --simulate); empty when fine.
        juce::String getProblem() const              { return problem; }

        // Returns once everything the device sent has reached the program's input ports.
        void waitUntilDelivered()                    { if (setup != nullptr) setup->ports().waitUntilDelivered(); }

        // How long a command runs the message loop after waitUntilDelivered for what the device
        // sent to reach the command: an input port hands its messages to the message thread
        // (DeviceTouchInput, as in the editor), where the first pass of the loop takes them; the
        // rest is room for a busy machine. `press` and `monitor --press` both wait this long.
        static constexpr int deliveryMs = 100;

        // Sends the model's map to the simulated device as Send Data does (the device plays what
        // it was last sent): the send's failure, with its text.
        juce::Result sendMap (OrvPlus&);

        // Completes the wire log, if there is one: its problem text, empty when it was written.
        juce::String finishWireLog();

        // What the device now holds, in lines for the user: its programming, or its firmware.
        juce::StringArray describeProgramming() const;
        juce::StringArray describeFirmware() const;

    private:
        std::unique_ptr<simulator::SimulatedSetup> setup;
        juce::String problem;
    };
}
