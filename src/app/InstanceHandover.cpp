#include "InstanceHandover.h"
#include "../shell/HandoverLaunch.h"
#include "../shell/HandoverLines.h"
#include "../shell/HandoverRequest.h"
#include "../shell/PrivateFiles.h"
#include <juce_events/juce_events.h>
#include <atomic>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <sys/socket.h>
#endif

namespace
{
   #if ! JUCE_WINDOWS
    constexpr int secretBytes = 32;

    juce::String randomSecret()
    {
        juce::MemoryBlock bytes;
        juce::FileInputStream source (juce::File ("/dev/urandom"));

        if (! source.openedOk() || source.readIntoMemoryBlock (bytes, secretBytes) != secretBytes)
            return {};

        return juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
    }
   #endif

    // Whether the launch has closed its end: it stopped waiting for the answer and has started a
    // window of its own. A launch sends its one line and then only reads, so anything but "no
    // data yet" from a look that takes nothing away means it has gone.
    bool launchHasGone (juce::StreamingSocket& peer)
    {
       #if JUCE_WINDOWS
        juce::ignoreUnused (peer);
        return false;
       #else
        char c = 0;
        const auto got = ::recv (peer.getRawSocketHandle(), &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
       #endif
    }
}

class InstanceHandover::Listener : private juce::Thread
{
public:
    explicit Listener (Raise r) : Thread ("instance handover"), raise (std::move (r))
    {
       #if ! JUCE_WINDOWS
        file = handover::portFile();
        secret = randomSecret();

        if (file == juce::File() || secret.isEmpty() || ! socket.createListener (0, "127.0.0.1"))
            return;

        content = juce::String (socket.getBoundPort()) + " " + secret + "\n";

        if (privatefiles::write (file, content))
        {
            listening = true;
            startThread();
        }
       #endif
    }

    ~Listener() override
    {
        signalThreadShouldExit();
        socket.close();
        stopThread (handover::listenerStopLimitMs);

       #if ! JUCE_WINDOWS
        // A later instance may have taken the file over; only this instance's own goes.
        if (listening && privatefiles::read (file, handover::maximumShortLineLength) == content)
            file.deleteFile();
       #endif
    }

    bool isListening() const    { return listening; }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            std::shared_ptr<juce::StreamingSocket> peer (socket.waitForNextConnection());

            if (peer != nullptr)
                answer (peer);
        }
    }

    // Only "raise SECRET" and "open SECRET PATH..." do anything: the window comes to the front
    // and opens the files. The answer goes back once the message thread has done it.
    void answer (const std::shared_ptr<juce::StreamingSocket>& peer)
    {
        const auto request = handover::readLine (*peer, handover::requestLimitMs, handover::maximumRequestLength);
        const auto files = handover::filesOfRequest (request, secret);

        if (files.has_value() && raiseOnMessageThread (peer, *files))
            handover::writeLine (*peer, handover::raisedAnswer);
    }

    // Whether the window came to the front for this launch. A launch that got no answer in time
    // has started a window of its own, and this instance must then leave that window in front.
    // Either the message thread takes the request or this thread gives it up, never both: a look
    // at the flag followed by a separate act on it would let a raise that was late by a hair still
    // run after the launch had given up.
    bool raiseOnMessageThread (const std::shared_ptr<juce::StreamingSocket>& peer, const juce::Array<juce::File>& files)
    {
        struct Pending
        {
            juce::WaitableEvent done;
            std::atomic<bool> taken { false };
            std::atomic<bool> raised { false };
        };

        auto pending = std::make_shared<Pending>();
        juce::MessageManager::callAsync ([raise = raise, pending, peer, files]
        {
            if (pending->taken.exchange (true))
                return;

            // This instance may come back long after the launch gave up (it was stopped, or its
            // message thread was busy): the launch then closed its end before anyone answered.
            if (! launchHasGone (*peer))
            {
                raise (files);
                pending->raised = true;
            }

            pending->done.signal();
        });

        if (! pending->done.wait (handover::raiseLimitMs))
        {
            if (! pending->taken.exchange (true))
                return false;

            // The message thread took it just now: the raise is running.
            pending->done.wait (-1);
        }

        return pending->raised;
    }

    Raise raise;
    juce::StreamingSocket socket;
    juce::File file;
    juce::String secret, content;
    bool listening = false;
};

InstanceHandover::InstanceHandover (Raise raise)
    : listener (std::make_unique<Listener> (std::move (raise)))
{
}

InstanceHandover::~InstanceHandover() = default;

bool InstanceHandover::isListening() const
{
    return listener->isListening();
}
