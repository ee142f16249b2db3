/*
 * Simulates MIDI ports in memory around one shared state that the port system and its opened ports
 * own together. What the program sends runs straight through to the device's receiver on the
 * caller's thread; what a device sends goes into a queue that a single delivery thread empties
 * into the started listeners. Separate locks guard the port and listener lists, the queue, and the
 * time spent in callbacks. Where the delivery lock and the ports lock are both needed, the
 * delivery lock is taken first; the reverse order could deadlock.
 */
#include "VirtualMidiPorts.h"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace midiports
{
// Held by shared_ptr in each opened port, so an Output or Input can still be destroyed after the
// port system has gone.
struct VirtualMidiPorts::Shared
{
    struct Port
    {
        PortId id;
        juce::String name;
        bool isOutput;
        Receiver receiver;
        bool openable = true;
    };

    struct Listener
    {
        PortId port;
        // Not owned: it must stay valid until its input has been stopped or destroyed.
        juce::MidiInputCallback* callback;
        bool started = false;
    };

    std::mutex portsLock;                 // ports, listeners
    std::vector<Port> ports;
    std::map<int, Listener> listeners;    // by listener key
    int nextPortId = 1;
    int nextListenerKey = 1;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::pair<PortId, juce::MidiMessage>> queue;
    // True from the moment a message leaves the queue until its callbacks have returned, a time in
    // which the queue alone may already look empty.
    bool delivering = false;
    bool stopping = false;

    // Held while a message is handed to callbacks, so that an input that stops waits for a
    // delivery in progress and is never called afterwards.
    std::recursive_mutex deliveryLock;

    std::thread deliveryThread;

    // Atomic because Output's destructor lowers it without taking portsLock.
    std::atomic<int> openOutputs { 0 };

    juce::StringArray namesOf (bool outputs)
    {
        std::lock_guard<std::mutex> l (portsLock);
        juce::StringArray names;

        for (const auto& p : ports)
            if (p.isOutput == outputs)
                names.add (p.name);

        return names;
    }

    // Counts only ports of the asked direction: with output A, input B, output C, output index 1
    // is C. The pointer holds only while the lock does, since adding or removing a port can move
    // the elements.
    const Port* portAt (int index, bool outputs)   // portsLock held
    {
        int i = 0;

        for (const auto& p : ports)
            if (p.isOutput == outputs && i++ == index)
                return &p;

        return nullptr;
    }

    bool exists (PortId id)   // portsLock held
    {
        for (const auto& p : ports)
            if (p.id == id)
                return true;

        return false;
    }

    // Releases portsLock before returning, so the callback can itself open, stop or list ports
    // without deadlocking on it.
    juce::MidiInputCallback* startedCallback (int key)
    {
        std::lock_guard<std::mutex> p (portsLock);
        const auto it = listeners.find (key);
        return it != listeners.end() && it->second.started ? it->second.callback : nullptr;
    }

    void deliverLoop()
    {
        std::unique_lock<std::mutex> l (queueLock);

        for (;;)
        {
            queueChanged.wait (l, [this] { return stopping || ! queue.empty(); });

            // Stopping wins over a filled queue: messages still waiting are dropped.
            if (stopping)
                return;

            // Copies the pair, because the pop destroys the queued one.
            auto [port, message] = queue.front();
            queue.pop_front();
            delivering = true;
            // Unlocked during delivery, so devices and callbacks can queue more messages
            // meanwhile.
            l.unlock();

            {
                // Recursive, since a callback that stops its own input takes this lock again on
                // the same thread.
                std::lock_guard<std::recursive_mutex> d (deliveryLock);
                std::vector<int> targets;

                {
                    std::lock_guard<std::mutex> p (portsLock);

                    // Checked at delivery, so a message queued before its port was removed is
                    // dropped too. Keys rise with each opening, so inputs are called in the order
                    // they were opened.
                    if (exists (port))
                        for (const auto& [key, listener] : listeners)
                            if (listener.port == port && listener.started)
                                targets.push_back (key);
                }

                // A callback may stop or close another input (or its own) on this thread: look
                // each listener up again just before calling it.
                for (auto key : targets)
                    if (auto* callback = startedCallback (key))
                        callback->handleIncomingMidiMessage (nullptr, message);
            }

            l.lock();
            delivering = false;
            // Wakes waitUntilDelivered, which waits on the same condition variable as this loop.
            queueChanged.notify_all();
        }
    }
};

// Remembers its port by id, not by pointer, so a removed port is simply not found and the message
// goes nowhere.
class VirtualMidiPorts::Output : public OutputPort
{
public:
    Output (std::shared_ptr<Shared> s, PortId p) : shared (std::move (s)), port (p)  { ++shared->openOutputs; }
    ~Output() override                                                              { --shared->openOutputs; }

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        // Copied under the lock but called after its release, so a receiver may use the port
        // system itself.
        Receiver receiver;

        {
            std::lock_guard<std::mutex> l (shared->portsLock);

            for (const auto& p : shared->ports)
                if (p.id == port)
                    receiver = p.receiver;
        }

        if (receiver)
            receiver (m);
    }

    void sendBlockOfMessagesNow (const juce::MidiBuffer& buffer) override
    {
        // Sends in buffer order, one by one; the sample positions play no part.
        for (const auto metadata : buffer)
            sendMessageNow (metadata.getMessage());
    }

private:
    std::shared_ptr<Shared> shared;
    PortId port;
};

class VirtualMidiPorts::Input : public InputPort
{
public:
    Input (std::shared_ptr<Shared> s, int k) : shared (std::move (s)), key (k) {}

    ~Input() override
    {
        std::lock_guard<std::recursive_mutex> d (shared->deliveryLock);
        std::lock_guard<std::mutex> l (shared->portsLock);
        shared->listeners.erase (key);
    }

    void start() override { setStarted (true); }
    void stop() override  { setStarted (false); }

private:
    // Waits for a delivery running on another thread, so the caller must not hold a lock that the
    // callback needs.
    void setStarted (bool started)
    {
        std::lock_guard<std::recursive_mutex> d (shared->deliveryLock);
        std::lock_guard<std::mutex> l (shared->portsLock);

        if (auto it = shared->listeners.find (key); it != shared->listeners.end())
            it->second.started = started;
    }

    std::shared_ptr<Shared> shared;
    int key;
};

VirtualMidiPorts::VirtualMidiPorts() : shared (std::make_shared<Shared>())
{
    // A raw pointer is enough: the destructor joins the thread while it still holds the shared
    // state.
    shared->deliveryThread = std::thread ([s = shared.get()] { s->deliverLoop(); });
}

VirtualMidiPorts::~VirtualMidiPorts()
{
    {
        std::lock_guard<std::mutex> l (shared->queueLock);
        // Set under the lock, so the loop cannot miss it between testing its condition and falling
        // asleep.
        shared->stopping = true;
    }

    shared->queueChanged.notify_all();
    shared->deliveryThread.join();
}

VirtualMidiPorts::PortId VirtualMidiPorts::addOutputPort (const juce::String& name, Receiver receiver)
{
    std::lock_guard<std::mutex> l (shared->portsLock);
    // Ids are not reused, so an output that outlived its port cannot reach a later one of the same
    // name.
    const auto id = shared->nextPortId++;
    shared->ports.push_back ({ id, name, true, std::move (receiver) });
    return id;
}

VirtualMidiPorts::PortId VirtualMidiPorts::addInputPort (const juce::String& name)
{
    std::lock_guard<std::mutex> l (shared->portsLock);
    const auto id = shared->nextPortId++;
    shared->ports.push_back ({ id, name, false, {} });
    return id;
}

void VirtualMidiPorts::removePort (PortId id)
{
    std::lock_guard<std::mutex> l (shared->portsLock);
    auto& ports = shared->ports;
    // Inputs open on the port keep their listener entries, and count as open, until they are
    // destroyed.
    ports.erase (std::remove_if (ports.begin(), ports.end(), [id] (const auto& p) { return p.id == id; }), ports.end());
}

void VirtualMidiPorts::setOpenable (PortId id, bool canBeOpened)
{
    std::lock_guard<std::mutex> l (shared->portsLock);

    for (auto& p : shared->ports)
        if (p.id == id)
            p.openable = canBeOpened;
}

void VirtualMidiPorts::sendFromDevice (PortId inputPort, const juce::MidiMessage& message)
{
    {
        std::lock_guard<std::mutex> l (shared->queueLock);
        shared->queue.emplace_back (inputPort, message);
    }

    shared->queueChanged.notify_all();
}

void VirtualMidiPorts::waitUntilDelivered()
{
    std::unique_lock<std::mutex> l (shared->queueLock);
    // Must not be called from an input callback: delivering stays true until that callback
    // returns.
    shared->queueChanged.wait (l, [this] { return shared->stopping || (shared->queue.empty() && ! shared->delivering); });
}

int VirtualMidiPorts::openPortCount() const
{
    std::lock_guard<std::mutex> l (shared->portsLock);
    return (int) shared->listeners.size() + shared->openOutputs.load();
}

juce::StringArray VirtualMidiPorts::getOutputNames() { return shared->namesOf (true); }
juce::StringArray VirtualMidiPorts::getInputNames()  { return shared->namesOf (false); }

std::unique_ptr<OutputPort> VirtualMidiPorts::openOutput (int index)
{
    std::lock_guard<std::mutex> l (shared->portsLock);

    if (auto* port = shared->portAt (index, true); port != nullptr && port->openable)
        return std::make_unique<Output> (shared, port->id);

    return nullptr;
}

std::unique_ptr<InputPort> VirtualMidiPorts::openInput (int index, juce::MidiInputCallback& callback)
{
    std::lock_guard<std::mutex> l (shared->portsLock);

    if (auto* port = shared->portAt (index, false); port != nullptr && port->openable)
    {
        const auto key = shared->nextListenerKey++;
        // Registered but not started, so messages delivered before start() pass this input by.
        shared->listeners[key] = { port->id, &callback, false };
        return std::make_unique<Input> (shared, key);
    }

    return nullptr;
}
}
