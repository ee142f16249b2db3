#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>

namespace tarvik
{
    // Whether the program may fetch from an address: firmware, its catalogue and the map
    // library travel over HTTPS only, so that nobody on the way can read or replace them.
    bool isHttpsAddress (const juce::URL& address);

    // How far a transfer has come, and the way to stop it: shared by the thread that transfers
    // and the one that shows it (or waits for it).
    class DownloadProgress
    {
    public:
        // Stops the transfer: at once when its connection is still being made, else within a read.
        void cancel();
        bool isCancelled() const noexcept           { return cancelled.load(); }

        juce::int64 bytesReceived() const noexcept  { return received.load(); }
        // The size the server announced; -1 when it did not.
        juce::int64 bytesExpected() const noexcept  { return expected.load(); }

        // For the transfer itself (HttpsRequest.cpp).
        void restart() noexcept;
        void setExpected (juce::int64 size) noexcept    { expected = size; }
        void add (juce::int64 count) noexcept       { received += count; }
        // The stream that cancel() and breakOff() break; nullptr before it goes.
        void watch (juce::WebInputStream*);
        // Breaks the transfer off as cancel() does, for a limit that passed, not for the user.
        void breakOff();
        bool isBrokenOff() const noexcept           { return brokenOff.load(); }
        // Once the transfer has been stopped, wakes its thread again from a wait that a broken
        // stream alone does not end (see HttpsRequestReaderWake.h); the transfer's watch asks this often.
        void wakeReaderIfStopped();

    private:
        void breakStream();

        juce::CriticalSection streamLock;
        juce::WebInputStream* stream = nullptr;
        void* reader = nullptr;     // the thread that watches the stream, for ReaderWake
        std::atomic<bool> cancelled { false }, brokenOff { false };
        std::atomic<juce::int64> received { 0 }, expected { -1 };
    };

    // Bounds of one transfer.
    struct TransferLimits
    {
        // From before the first request to the last byte, every redirect included.
        int wholeMs = 60000;
        // No byte of what was asked for, for this long: while connecting, following redirects and
        // waiting for the answer, and between two bytes of the body. The client also gives up on its own when less than 100 bytes a
        // second arrive for this long (JUCE sets that floor with the connection time-out).
        int silenceMs = 10000;
        juce::int64 maximumBytes = 1024 * 1024;
    };

    // How a transfer ended.
    enum class TransferEnd
    {
        complete,           // an accepted answer, its whole body received
        notHttps,           // the address is not https: no request was made
        redirectRefused,    // a redirect led to an address that is not https
        noAnswer,           // no server, no trust, silent before any answer, too many redirects
        refusedStatus,      // the server answered, with a status not accepted
        tooLarge,           // the body is larger than the limit (announced or received)
        cancelled,          // DownloadProgress::cancel
        timedOut,           // the whole transfer's limit passed
        stopped,            // silent after the answer began, cut short, or an error on the way
        notKept             // the receiver refused a piece (a full disk)
    };

    struct TransferOutcome
    {
        TransferEnd end = TransferEnd::noAnswer;
        int status = 0;     // of the last answer; 0 when none came

        bool succeeded() const noexcept     { return end == TransferEnd::complete; }
    };

    // Which answers carry what the caller asked for.
    enum class AcceptedStatus { any2xx, only200 };

    // Takes each piece of the body as it arrives; false stops the transfer (TransferEnd::notKept).
    using BodyReceiver = std::function<bool (const void* data, size_t size)>;

    // GETs an https address on the calling thread, following up to maxRedirects redirects, each
    // of which must lead to an https address again, and hands the body of an accepted answer to
    // `receive` as its bytes arrive. Without a receiver only the answer's status is asked for,
    // and the body is not read (a probe).
    //
    // The limits hold whatever the server does: a watch on a thread of its own breaks the
    // connection off when one passes, as it does on cancel, even while the connection is still
    // being made. progress counts the body's bytes as they come in.
    TransferOutcome transferHttps (const juce::URL& address, const TransferLimits& limits, int maxRedirects,
                                   DownloadProgress& progress, const BodyReceiver& receive,
                                   AcceptedStatus accepted = AcceptedStatus::any2xx);
}
