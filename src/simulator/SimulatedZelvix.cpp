/*
 * Routes each message that reaches the device's output port to the mode object currently
 * installed, and sends the device's own messages back through its input port. The port callback
 * enters Core, which picks the mode under its lock and calls it with the lock released; ordinary
 * mode then feeds a decoder and records the outcome under a second lock of its own. The ordinary
 * mode object lives as long as the Core, so its records can be queried while another mode is
 * installed. A press runs the other way, turning the last stored programming into messages for the
 * input port.
 */
#include "SimulatedZelvix.h"
#include "ControlPress.h"

namespace simulator
{
//==============================================================================
SimulatedZelvix::OrdinaryMode::OrdinaryMode (int productId, std::function<void (const juce::MidiMessage&)> request)
    : decoder (productId), upgradeRequest (std::move (request))
{
}

// The decoder and the records change under one lock, so a query from another thread sees them
// before or after a whole message. The upgrade request leaves the locked block as a flag, because
// the hook runs later.
void SimulatedZelvix::OrdinaryMode::receive (const juce::MidiMessage& m)
{
    bool requested = false;

    {
        std::lock_guard<std::mutex> l (lock);
        auto outcome = decoder.handle (m);

        if (outcome.fault)
            faults.push_back (*outcome.fault);

        if (outcome.programming)
        {
            // Only the newest programming is kept while the count goes on: after two of them the
            // count is 2 and the second is stored.
            lastProgramming = std::move (outcome.programming);
            ++programmingCount;
        }

        requested = outcome.upgradeRequested;
    }

    // Outside the lock: the hook may well switch modes or talk back to the device.
    if (requested && upgradeRequest)
        upgradeRequest (m);
}

// Returns a copy, so a later message cannot change what the caller holds; empty until a first
// programming is complete.
std::optional<Programming> SimulatedZelvix::OrdinaryMode::getLastProgramming() const
{
    std::lock_guard<std::mutex> l (lock);
    return lastProgramming;
}

int SimulatedZelvix::OrdinaryMode::getProgrammingCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return programmingCount;
}

std::vector<Fault> SimulatedZelvix::OrdinaryMode::getFaults() const
{
    std::lock_guard<std::mutex> l (lock);
    return faults;
}

// Empties the list only: the decoder's position in a frame, the stored programming and its count
// stay.
void SimulatedZelvix::OrdinaryMode::clearFaults()
{
    std::lock_guard<std::mutex> l (lock);
    faults.clear();
}

bool SimulatedZelvix::OrdinaryMode::isInsideFrame() const
{
    std::lock_guard<std::mutex> l (lock);
    return decoder.isInsideFrame();
}

//==============================================================================
// The part of the device that the port system's receiver reaches. The receiver holds it only
// weakly, so a message sent just as the device goes away is dropped instead of reaching a
// destroyed device.
struct SimulatedZelvix::Core
{
    explicit Core (midiports::VirtualMidiPorts& p) : ports (p) {}

    midiports::VirtualMidiPorts& ports;

    mutable std::mutex lock;   // everything below
    juce::String portName;
    bool plugged = false;
    midiports::VirtualMidiPorts::PortId outputId = 0, inputId = 0;
    // When the device is in ordinary mode, mode points to this same object, which is how
    // isInOrdinaryMode recognises it.
    std::shared_ptr<OrdinaryMode> ordinary;
    std::shared_ptr<Mode> mode;

    // The lock is released before the call, since a mode may call setMode or plugAs, which take
    // this same non-recursive mutex.
    void receive (const juce::MidiMessage& m)
    {
        std::shared_ptr<Mode> current;

        {
            std::lock_guard<std::mutex> l (lock);
            current = mode;
        }

        // The mode is kept alive by this handle even if it replaces itself while handling.
        if (current != nullptr)
            current->receive (m);
    }

    // The caller holds the lock. The flag makes a second call do nothing, so no port id is removed
    // twice.
    void unplugLocked()
    {
        if (! plugged)
            return;

        ports.removePort (outputId);
        ports.removePort (inputId);
        plugged = false;
    }
};

SimulatedZelvix::SimulatedZelvix (midiports::VirtualMidiPorts& ports, int product, const juce::String& portName)
    : core (std::make_shared<Core> (ports)), productId (product)
{
    // The hook is looked up at each request, so one set after construction is found. The local
    // copy keeps it alive if it reassigns onUpgradeRequest while it runs.
    core->ordinary = std::make_shared<OrdinaryMode> (product, [this] (const juce::MidiMessage& m)
                                                     {
                                                         if (auto hook = onUpgradeRequest)
                                                             hook (m);
                                                     });
    core->mode = core->ordinary;
    // Plugging comes last, so that the first message that can arrive already finds a mode; without
    // one it would be dropped.
    plugAs (portName);
}

SimulatedZelvix::~SimulatedZelvix()
{
    unplug();
}

void SimulatedZelvix::unplug()
{
    std::lock_guard<std::mutex> l (core->lock);
    core->unplugLocked();
}

void SimulatedZelvix::replug()
{
    plugAs (getPortName());
}

// Old ports go and new ones come under one lock, so sendToProgram never uses the id of a removed
// port. Called while plugged, even with the same name, it still makes new ports.
void SimulatedZelvix::plugAs (const juce::String& portName)
{
    std::lock_guard<std::mutex> l (core->lock);
    core->unplugLocked();
    core->portName = portName;

    std::weak_ptr<Core> weak = core;
    core->outputId = core->ports.addOutputPort (portName, [weak] (const juce::MidiMessage& m)
                                                {
                                                    if (auto c = weak.lock())
                                                        c->receive (m);
                                                });
    core->inputId = core->ports.addInputPort (portName);
    core->plugged = true;
}

bool SimulatedZelvix::isPlugged() const
{
    std::lock_guard<std::mutex> l (core->lock);
    return core->plugged;
}

juce::String SimulatedZelvix::getPortName() const
{
    std::lock_guard<std::mutex> l (core->lock);
    return core->portName;
}

void SimulatedZelvix::sendToProgram (const juce::MidiMessage& m)
{
    // Held over the send, so that the input port cannot be removed between the test and its use.
    std::lock_guard<std::mutex> l (core->lock);

    if (core->plugged)
        core->ports.sendFromDevice (core->inputId, m);
}

juce::Result SimulatedZelvix::press (int controlId)
{
    if (! isPlugged())
        return juce::Result::fail ("The simulated device is not plugged in");

    const auto programming = getLastProgramming();

    if (! programming.has_value())
        return juce::Result::fail ("The simulated device holds no map yet: it plays nothing until a map is sent (Send Data)");

    if (programming->family == 1)
        return juce::Result::fail ("The simulated device plays no controls of a HUI-family map");

    const auto messages = messagesOfPress (*programming, controlId);

    if (messages.empty())
        return juce::Result::fail ("Control " + juce::String (controlId) + " sends no message in the map the device holds");

    for (const auto& message : messages)
        sendToProgram (message);

    return juce::Result::ok();
}

// Null selects ordinary mode. If the last handle to the replaced mode goes here, its destructor
// runs with the lock held, so it must not call back into the device.
void SimulatedZelvix::setMode (std::shared_ptr<Mode> mode)
{
    std::lock_guard<std::mutex> l (core->lock);
    if (mode != nullptr)
        core->mode = std::move (mode);
    else
        core->mode = core->ordinary;
}

void SimulatedZelvix::setOrdinaryMode()
{
    setMode (nullptr);
}

std::shared_ptr<SimulatedZelvix::Mode> SimulatedZelvix::getMode() const
{
    std::lock_guard<std::mutex> l (core->lock);
    return core->mode;
}

bool SimulatedZelvix::isInOrdinaryMode() const
{
    std::lock_guard<std::mutex> l (core->lock);
    return core->mode == core->ordinary;
}

// These need no Core lock: the pointer is set once in the constructor, and ordinary mode locks its
// own records.
std::optional<Programming> SimulatedZelvix::getLastProgramming() const   { return core->ordinary->getLastProgramming(); }
int SimulatedZelvix::getProgrammingCount() const                         { return core->ordinary->getProgrammingCount(); }
std::vector<Fault> SimulatedZelvix::getFaults() const                    { return core->ordinary->getFaults(); }
void SimulatedZelvix::clearFaults()                                      { core->ordinary->clearFaults(); }
bool SimulatedZelvix::isInsideFrame() const                              { return core->ordinary->isInsideFrame(); }
}
