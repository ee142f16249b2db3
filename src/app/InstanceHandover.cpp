#include "InstanceHandover.h"
#include "../shell/HandoverLaunch.h"
#include "../shell/HandoverLines.h"
#include "../shell/HandoverRequest.h"
#include "../shell/PrivateFiles.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <vector>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <poll.h>
 #include <sys/socket.h>
#endif

namespace
{
   #if ! JUCE_WINDOWS
    // Whether the launch has closed its end: it stopped waiting for the answer and has started a
    // window of its own. A launch sends its one line and then only reads, so anything but "no
    // data yet" from a look that takes nothing away means it has gone.
    bool launchHasGone (juce::StreamingSocket& peer)
    {
        char c = 0;
        const auto got = ::recv (peer.getRawSocketHandle(), &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

    // Anyone may connect and say nothing, or keep connecting: the connections being served at
    // once are this many at most, and a new one pushes out the oldest. A launch says its lines
    // straight away, so it is never the oldest for long.
    constexpr size_t maximumConnections = 64;

    bool isDue (juce::uint32 deadline, juce::uint32 now)   { return (juce::int32) (now - deadline) >= 0; }
   #endif
}

class InstanceHandover::Listener : private juce::Thread
{
public:
    explicit Listener (Raise r) : Thread ("instance handover"), raise (std::move (r))
    {
       #if ! JUCE_WINDOWS
        file = handover::portFile();
        secret = handover::freshRandomHex();

        if (file == juce::File() || secret.isEmpty() || ! socket.createListener (0, "127.0.0.1"))
            return;

        // The thread looks at every connection in turn and must never wait in accept.
        const auto handle = socket.getRawSocketHandle();
        ::fcntl (handle, F_SETFL, ::fcntl (handle, F_GETFL) | O_NONBLOCK);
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

       #if ! JUCE_WINDOWS
        // Wakes the thread from its look at the sockets at once.
        if (listening)
            ::shutdown (socket.getRawSocketHandle(), SHUT_RDWR);
       #endif

        stopThread (handover::listenerStopLimitMs);

        // A raise still waiting for the message thread (this one) never runs now.
        for (auto& r : raising)
            r.pending->taken = true;

        connections.clear();
        socket.close();

       #if ! JUCE_WINDOWS
        // A later instance may have taken the file over; only this instance's own goes.
        if (listening && privatefiles::read (file, handover::maximumShortLineLength) == content)
            file.deleteFile();
       #endif
    }

    bool isListening() const    { return listening; }

private:
    // One peer being served: what has come of its current line, and its exchange of nonces (the
    // editor's is set once the proof has gone out, and a request is read next).
    struct Connection
    {
        std::shared_ptr<juce::StreamingSocket> peer;
        std::string line;
        handover::Exchange exchange;
        juce::uint32 deadline = 0;
    };

    // A proved request handed to the message thread: either it takes it or this thread gives it
    // up, never both. A look at a flag followed by a separate act on it would let a raise that was
    // late by a hair still run after the launch had given up.
    struct Pending
    {
        std::atomic<bool> taken { false };
    };

    struct Raising
    {
        std::shared_ptr<Pending> pending;
        std::shared_ptr<juce::StreamingSocket> peer;
        juce::uint32 deadline = 0;
    };

    enum class Served { keep, close, handedOver };

   #if ! JUCE_WINDOWS
    void run() override
    {
        auto nextFileCheck = juce::Time::getMillisecondCounter() + (juce::uint32) handover::portFileCheckMs;

        while (! threadShouldExit())
        {
            std::vector<pollfd> looks { { socket.getRawSocketHandle(), POLLIN, 0 } };

            for (const auto& c : connections)
                looks.push_back ({ c.peer->getRawSocketHandle(), POLLIN, 0 });

            // With nobody to serve there is only the port file to look after.
            const auto idle = connections.empty() && raising.empty();
            ::poll (looks.data(), (nfds_t) looks.size(), idle ? handover::portFileCheckMs : handover::listenerPollMs);
            const auto now = juce::Time::getMillisecondCounter();

            for (size_t i = connections.size(); i-- > 0;)
            {
                const auto served = (looks[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0
                                        ? serve (connections[i], now)
                                        : (isDue (connections[i].deadline, now) ? Served::close : Served::keep);

                if (served != Served::keep)
                    connections.erase (connections.begin() + (std::ptrdiff_t) i);
            }

            if ((looks[0].revents & POLLIN) != 0)
                acceptAll (now);

            settleRaises (now);

            if (isDue (nextFileCheck, now))
            {
                putBackPortFileIfGone();
                nextFileCheck = now + (juce::uint32) handover::portFileCheckMs;
            }
        }
    }

    void acceptAll (juce::uint32 now)
    {
        while (std::shared_ptr<juce::StreamingSocket> peer { socket.waitForNextConnection() })
        {
            if (connections.size() >= maximumConnections)
                connections.erase (connections.begin());

            connections.push_back ({ std::move (peer), {}, {}, now + (juce::uint32) handover::requestLimitMs });
        }
    }

    // Reads what the peer has sent; a whole line is a hello, answered with the proof, or after the
    // proof a request, handed to the message thread.
    Served serve (Connection& c, juce::uint32 now)
    {
        char bytes[4096];
        const auto got = ::recv (c.peer->getRawSocketHandle(), bytes, sizeof (bytes), MSG_DONTWAIT);

        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return isDue (c.deadline, now) ? Served::close : Served::keep;

        if (got <= 0)
            return Served::close;

        c.line.append (bytes, (size_t) got);
        const auto end = c.line.find ('\n');
        const auto proved = c.exchange.editorNonce.isNotEmpty();
        const auto limit = (size_t) (proved ? handover::maximumRequestLength : handover::maximumShortLineLength);

        // A launch says one line and waits for the answer: more after it is none of a launch's.
        if (end == std::string::npos)
            return c.line.size() > limit || isDue (c.deadline, now) ? Served::close : Served::keep;

        if (end > limit || end + 1 != c.line.size())
            return Served::close;

        const auto line = handover::lineOfBytes (c.line.data(), end);
        c.line.clear();

        if (! proved)
            return answerHello (c, line, now);

        const auto files = handover::filesOfRequest (line, secret, c.exchange);

        if (! files.has_value())
            return Served::close;

        raiseOnMessageThread (c.peer, *files, now);
        return Served::handedOver;
    }

    Served answerHello (Connection& c, const juce::String& line, juce::uint32 now)
    {
        const auto launchNonce = handover::nonceOfHello (line);
        const auto editorNonce = handover::freshRandomHex();

        if (! launchNonce.has_value() || editorNonce.isEmpty())
            return Served::close;

        c.exchange = { *launchNonce, editorNonce };
        c.deadline = now + (juce::uint32) handover::requestLimitMs;
        // A peer's fresh socket has room for the short proof: this thread never waits to write.
        return handover::writeLine (*c.peer, handover::proofFor (secret, c.exchange), 0) ? Served::keep : Served::close;
    }

    // The window comes to the front and opens the files on the message thread, which then
    // answers; this thread goes on serving others meanwhile. A launch that got no answer in time
    // has started a window of its own, and this instance must then leave that window in front.
    void raiseOnMessageThread (const std::shared_ptr<juce::StreamingSocket>& peer, const juce::Array<juce::File>& files,
                               juce::uint32 now)
    {
        auto pending = std::make_shared<Pending>();
        raising.push_back ({ pending, peer, now + (juce::uint32) handover::raiseLimitMs });

        juce::MessageManager::callAsync ([raise = raise, pending, peer, files]
        {
            if (pending->taken.exchange (true))
                return;

            // This instance may come back long after the launch gave up (it was stopped, or its
            // message thread was busy): the launch then closed its end before anyone answered.
            if (! launchHasGone (*peer))
            {
                raise (files);
                handover::writeLine (*peer, handover::raisedAnswer, 0);
            }
        });
    }

    // A raise the message thread has not taken in time is given up, and its launch told at once.
    void settleRaises (juce::uint32 now)
    {
        for (auto r = raising.begin(); r != raising.end();)
        {
            if (r->pending->taken)
            {
                r = raising.erase (r);
            }
            else if (isDue (r->deadline, now))
            {
                if (! r->pending->taken.exchange (true))
                    r->peer->close();

                r = raising.erase (r);
            }
            else
            {
                ++r;
            }
        }
    }

    // A later editor replaced this one's port file and, when it quit, removed its own: without a
    // file, every launch would start another editor while this one runs.
    void putBackPortFileIfGone()
    {
        if (! file.exists())
            privatefiles::write (file, content);
    }
   #else
    void run() override {}
   #endif

    Raise raise;
    juce::StreamingSocket socket;
    juce::File file;
    juce::String secret, content;
    bool listening = false;
    std::vector<Connection> connections;
    std::vector<Raising> raising;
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
