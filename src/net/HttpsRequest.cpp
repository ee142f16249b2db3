#include "HttpsRequest.h"
#include "HttpsRequestHiddenLocation.h"
#include "HttpsRequestReaderWake.h"

namespace tarvik
{
namespace
{
    double nowMs()    { return juce::Time::getMillisecondCounterHiRes(); }

    bool isRedirect (int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    bool isAccepted (int status, AcceptedStatus accepted)
    {
        return accepted == AcceptedStatus::only200 ? status == 200 : (status >= 200 && status <= 299);
    }

    juce::String originOf (const juce::URL& address)
    {
        const auto text = address.toString (false);
        const auto afterScheme = text.indexOf ("://") + 3;
        const auto pathStart = text.indexOfChar (afterScheme, '/');
        return pathStart < 0 ? text : text.substring (0, pathStart);
    }

    // A Location header may be absolute, scheme-relative, absolute on the same host or relative
    // to the current address's folder.
    juce::URL resolveLocation (const juce::URL& current, const juce::String& location)
    {
        const auto scheme = location.upToFirstOccurrenceOf (":", false, false);

        if (location.contains (":") && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-."))
            return juce::URL (location);

        if (location.startsWith ("//"))
            return juce::URL (current.getScheme() + ":" + location);

        if (location.startsWith ("/"))
            return juce::URL (originOf (current) + location);

        const auto here = current.toString (false);
        return juce::URL (here.substring (0, here.lastIndexOfChar ('/') + 1) + location);
    }

    // Keeps one transfer within its limits from a thread of its own. JUCE's connect() and read()
    // on curl block until they have what they wait for, however long the server takes; breaking
    // the stream off from another thread is the only way to end them sooner.
    class TransferWatch : private juce::Thread
    {
    public:
        TransferWatch (DownloadProgress& p, const TransferLimits& l)
            : juce::Thread ("HTTPS transfer watch"), progress (p), limits (l), started (nowMs()), lastHeard (started)
        {
            startThread();
        }

        ~TransferWatch() override
        {
            signalThreadShouldExit();
            notify();
            stopThread (-1);
        }

        // A byte came in (or an answer's head with it).
        void heard()    { lastHeard = nowMs(); }

        int remainingMs() const    { return juce::jmax (0, (int) (limits.wholeMs - (nowMs() - started))); }

        // Why the watch broke the transfer off; complete when it did not.
        TransferEnd brokeFor() const    { return reason.load(); }

    private:
        static constexpr int checkEveryMs = 20;

        void run() override
        {
            while (! threadShouldExit())
            {
                const auto now = nowMs();

                if (reason.load() == TransferEnd::complete)
                {
                    if (now - started > limits.wholeMs)
                        breakOff (TransferEnd::timedOut);
                    else if (now - lastHeard.load() > limits.silenceMs)
                        breakOff (TransferEnd::stopped);
                }

                // Until the transfer has let its stream go, a stopped one is woken again and again.
                progress.wakeReaderIfStopped();
                wait (checkEveryMs);
            }
        }

        void breakOff (TransferEnd why)
        {
            reason = why;
            progress.breakOff();
        }

        DownloadProgress& progress;
        const TransferLimits limits;
        const double started;
        std::atomic<double> lastHeard;
        std::atomic<TransferEnd> reason { TransferEnd::complete };
    };

    struct Answer
    {
        std::unique_ptr<juce::WebInputStream> stream;
        int status = 0;
        TransferEnd end = TransferEnd::noAnswer;
    };

    // The end of a transfer that was broken off, or `otherwise` when nothing broke it.
    TransferEnd interruption (const DownloadProgress& progress, const TransferWatch& watch,
                              bool answered, TransferEnd otherwise)
    {
        if (progress.isCancelled())
            return TransferEnd::cancelled;

        if (progress.isBrokenOff())
        {
            const auto why = watch.brokeFor();
            // Silence before any answer is a server that did not answer.
            return why == TransferEnd::stopped && ! answered ? TransferEnd::noAnswer : why;
        }

        return otherwise;
    }

    // Sends the request and follows redirects, one request at a time: the HTTP client would
    // follow a redirect to plain HTTP on its own.
    Answer request (const juce::URL& address, int maxRedirects, int silenceMs,
                    DownloadProgress& progress, TransferWatch& watch)
    {
        auto current = address;
        int lastStatus = 0;

        for (int hop = 0; hop <= maxRedirects; ++hop)
        {
            if (! isHttpsAddress (current))
                return { nullptr, lastStatus, hop > 0 ? TransferEnd::redirectRefused : TransferEnd::notHttps };

            auto stream = std::make_unique<juce::WebInputStream> (current, false);
            // It is curl's connection time-out too: its waits while connecting end no later than
            // this, and a stream broken off from another thread is let go only once they end.
            stream->withConnectionTimeout (juce::jlimit (1, silenceMs, watch.remainingMs()));
            stream->withNumRedirectsToFollow (0);
            progress.watch (stream.get());

            // The client reports a connection as made even when the exchange ended, by its time
            // limit or an error, before any answer came (status 0): that server did not answer.
            if (! stream->connect (nullptr) || stream->getStatusCode() == 0)
            {
                progress.watch (nullptr);
                return { nullptr, lastStatus, interruption (progress, watch, false, TransferEnd::noAnswer) };
            }

            lastStatus = stream->getStatusCode();

            // A redirect brings nothing of what was asked for: a chain of slow ones is as silent
            // as a server that sends nothing, and ends at the same limit.
            if (! isRedirect (lastStatus))
            {
                watch.heard();
                return { std::move (stream), lastStatus, TransferEnd::complete };
            }

            auto location = stream->getResponseHeaders()["Location"].trim();

            if (location.isEmpty())
                location = locationHiddenByTheClient (current, juce::jlimit (1, silenceMs, watch.remainingMs()), progress);

            progress.watch (nullptr);

            if (location.isEmpty())
                return { nullptr, lastStatus, TransferEnd::refusedStatus };

            current = resolveLocation (current, location);
        }

        // More redirects than allowed: as if the server had not answered.
        return { nullptr, lastStatus, TransferEnd::noAnswer };
    }

    // Reads the body as it arrives. JUCE's read() on curl returns only once it has filled the
    // whole request (or the transfer ended), so the size asked for follows the pace of the server:
    // a read that was served at once from what the client held asks for twice as much next time,
    // one that had to wait for the network for half as much, down to a byte. Each piece is then
    // counted as soon as it is there, and a slow server is never mistaken for a silent one.
    TransferEnd readBody (juce::WebInputStream& in, const TransferLimits& limits, DownloadProgress& progress,
                          TransferWatch& watch, const BodyReceiver& receive)
    {
        constexpr int largestRead = 16384;
        constexpr double quickReadMs = 5.0;

        const auto announced = in.getTotalLength();
        progress.setExpected (announced);

        if (announced > limits.maximumBytes)
            return TransferEnd::tooLarge;

        juce::HeapBlock<char> buffer (largestRead);
        juce::int64 total = 0;
        int ask = 1;

        while (! in.isExhausted() && ! progress.isCancelled() && ! progress.isBrokenOff())
        {
            const auto before = nowMs();
            const auto count = in.read (buffer.get(), ask);
            const auto took = nowMs() - before;

            if (count <= 0)
                break;

            watch.heard();
            total += count;

            if (total > limits.maximumBytes)
                return TransferEnd::tooLarge;

            // A wait woken to stop the transfer may also have cut a write short.
            if (! receive (buffer.get(), (size_t) count))
                return interruption (progress, watch, true, TransferEnd::notKept);

            progress.add (count);
            ask = took < quickReadMs ? juce::jmin (ask * 2, largestRead) : juce::jmax (1, ask / 2);
        }

        // A connection that ended before the announced length is a cut-off answer.
        const bool whole = ! in.isError() && (announced < 0 || total == announced);
        return interruption (progress, watch, true, whole ? TransferEnd::complete : TransferEnd::stopped);
    }
}

bool isHttpsAddress (const juce::URL& address)
{
    return address.toString (false).startsWithIgnoreCase ("https://") && address.getDomain().isNotEmpty();
}

void DownloadProgress::cancel()
{
    cancelled = true;
    breakStream();
}

void DownloadProgress::breakOff()
{
    brokenOff = true;
    breakStream();
}

void DownloadProgress::restart() noexcept
{
    received = 0;
    expected = -1;
    brokenOff = false;
}

void DownloadProgress::breakStream()
{
    const juce::ScopedLock sl (streamLock);

    if (stream != nullptr)
    {
        stream->cancel();
        readerwake::wake (reader);
    }
}

void DownloadProgress::wakeReaderIfStopped()
{
    const juce::ScopedLock sl (streamLock);

    if (stream != nullptr && (cancelled.load() || brokenOff.load()))
        readerwake::wake (reader);
}

void DownloadProgress::watch (juce::WebInputStream* s)
{
    const juce::ScopedLock sl (streamLock);
    stream = s;
    reader = s != nullptr ? readerwake::thisThread() : nullptr;

    // A stream made after the transfer was stopped never connects.
    if (stream != nullptr && (cancelled.load() || brokenOff.load()))
        stream->cancel();
}

TransferOutcome transferHttps (const juce::URL& address, const TransferLimits& limits, int maxRedirects,
                               DownloadProgress& progress, const BodyReceiver& receive, AcceptedStatus accepted)
{
    if (! isHttpsAddress (address))
        return { TransferEnd::notHttps, 0 };

    progress.restart();

    if (progress.isCancelled())
        return { TransferEnd::cancelled, 0 };

    TransferWatch watch (progress, limits);
    auto answer = request (address, maxRedirects, limits.silenceMs, progress, watch);
    // Declared after the answer, so it goes first: the stream is forgotten before it is deleted.
    const struct Unwatch { DownloadProgress& p; ~Unwatch() { p.watch (nullptr); } } unwatch { progress };

    if (answer.stream == nullptr)
        return { answer.end, answer.status };

    if (! isAccepted (answer.status, accepted))
        return { TransferEnd::refusedStatus, answer.status };

    if (receive == nullptr)
        return { TransferEnd::complete, answer.status };

    return { readBody (*answer.stream, limits, progress, watch, receive), answer.status };
}
}
