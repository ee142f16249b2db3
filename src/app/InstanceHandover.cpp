#include "InstanceHandover.h"
#include <juce_events/juce_events.h>

namespace
{
    const char request[] = "raise";
    constexpr int requestLength = (int) sizeof (request) - 1;

    juce::File portFile()
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("ZelvixMapora-" + juce::File::createLegalFileName (juce::SystemStats::getLogonName()) + ".port");
    }
}

class InstanceHandover::Listener : private juce::Thread
{
public:
    explicit Listener (std::function<void()> r) : Thread ("instance handover"), raise (std::move (r))
    {
        if (socket.createListener (0, "127.0.0.1"))
        {
            portFile().replaceWithText (juce::String (socket.getBoundPort()));
            startThread();
        }
    }

    ~Listener() override
    {
        signalThreadShouldExit();
        socket.close();
        stopThread (2000);

        if (portFile().loadFileAsString().trim() == juce::String (socket.getBoundPort()))
            portFile().deleteFile();
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            std::unique_ptr<juce::StreamingSocket> peer (socket.waitForNextConnection());

            if (peer == nullptr)
                continue;

            char received[requestLength] {};

            // Only the exact request does anything, and all it does is raise the window.
            if (peer->waitUntilReady (true, 500) == 1
                && peer->read (received, requestLength, true) == requestLength
                && std::memcmp (received, request, (size_t) requestLength) == 0)
            {
                juce::MessageManager::callAsync (raise);
            }
        }
    }

    std::function<void()> raise;
    juce::StreamingSocket socket;
};

InstanceHandover::InstanceHandover (std::function<void()> raise)
    : listener (std::make_unique<Listener> (std::move (raise)))
{
}

InstanceHandover::~InstanceHandover() = default;

bool InstanceHandover::handOverToRunningInstance()
{
    const auto port = portFile().loadFileAsString().trim().getIntValue();

    if (port <= 0 || port > 65535)
        return false;

    juce::StreamingSocket socket;

    if (! socket.connect ("127.0.0.1", port, 1000))
        return false;

    return socket.write (request, requestLength) == requestLength;
}
