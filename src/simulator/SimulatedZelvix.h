#pragma once

#include "../link/VirtualMidiPorts.h"
#include "../model/Controls.h"
#include "ProgrammingDecoder.h"
#include <functional>
#include <memory>
#include <mutex>

namespace simulator
{
    // A Zelvix that lives in the virtual port system: it plugs in as an output port (the
    // program sends to it) and an input port (it answers on it), both under its port name, and
    // behaves according to its current mode.
    //
    // Modes. What the device does with an incoming message is decided by one Mode object:
    //   - ordinary mode (the default, OrdinaryMode below): decodes programming streams, keeps the
    //     last complete programming and reports faults; the enter-upgrade-mode message for the
    //     device's product, after a frame start marker, is not a fault: it calls onUpgradeRequest
    //     (if set) and is otherwise ignored;
    //   - any other mode (firmware upgrade) is a Mode subclass installed with setMode().
    // Switch points: setMode() and setOrdinaryMode() may be called from anywhere, including from
    // inside a mode's receive() or from onUpgradeRequest; the new mode takes effect with the next
    // message. A mode that must appear under another port name (the upgrade port) calls
    // plugAs() with it, and plugAs (defaultPortName) again when it ends.
    //
    // Threads: receive() runs on the thread that sends to the port (the program's message
    // thread in practice); sendToProgram() queues a reply that the program's input callback gets
    // on the port system's delivery thread. Queries may be made from any thread.
    class SimulatedZelvix
    {
    public:
        static constexpr int zelvixProductId = ::zelvixProductId;
        static inline const juce::String defaultPortName { "Tarvik Zelvix MIDI" };

        class Mode
        {
        public:
            virtual ~Mode() = default;
            virtual void receive (const juce::MidiMessage&) = 0;
        };

        class OrdinaryMode;

        SimulatedZelvix (midiports::VirtualMidiPorts&, int productId = zelvixProductId,
                         const juce::String& portName = defaultPortName);
        ~SimulatedZelvix();

        // Plugging: ports appear at the end of the port lists, like hardware connected now.
        void unplug();
        void replug();                            // under the current port name
        void plugAs (const juce::String& portName);
        bool isPlugged() const;
        juce::String getPortName() const;
        int getProductId() const                  { return productId; }

        // Answers on the device's input port (dropped while unplugged).
        void sendToProgram (const juce::MidiMessage&);

        // The user plays control `controlId` (1-87): the device sends on its input port what the
        // programming it holds makes that control send (see messagesOfPress). Fails, sending
        // nothing, while unplugged, without a programming, under the HUI family, or for a
        // control whose record sends no message.
        juce::Result press (int controlId);

        // Modes.
        void setMode (std::shared_ptr<Mode>);
        void setOrdinaryMode();
        std::shared_ptr<Mode> getMode() const;
        bool isInOrdinaryMode() const;

        // What ordinary mode has seen.
        std::optional<Programming> getLastProgramming() const;
        int getProgrammingCount() const;          // complete, sound programmings accepted
        std::vector<Fault> getFaults() const;
        void clearFaults();
        bool isInsideFrame() const;

        // Called (on the receiving thread, no lock held) when ordinary mode gets the
        // enter-upgrade-mode message for this product. Set it before anything is sent to the
        // device: it is read without a lock.
        std::function<void (const juce::MidiMessage&)> onUpgradeRequest;

    private:
        struct Core;
        std::shared_ptr<Core> core;
        const int productId;

        JUCE_DECLARE_NON_COPYABLE (SimulatedZelvix)
    };

    // Ordinary mode: decodes programming streams (see ProgrammingDecoder).
    class SimulatedZelvix::OrdinaryMode : public SimulatedZelvix::Mode
    {
    public:
        OrdinaryMode (int productId, std::function<void (const juce::MidiMessage&)> upgradeRequest);

        void receive (const juce::MidiMessage&) override;

        std::optional<Programming> getLastProgramming() const;
        int getProgrammingCount() const;
        std::vector<Fault> getFaults() const;
        void clearFaults();
        bool isInsideFrame() const;

    private:
        mutable std::mutex lock;
        ProgrammingDecoder decoder;
        std::optional<Programming> lastProgramming;
        int programmingCount = 0;
        std::vector<Fault> faults;
        std::function<void (const juce::MidiMessage&)> upgradeRequest;
    };
}
