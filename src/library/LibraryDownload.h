#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

namespace tarvik
{
    // How far a download has come, and the way to stop it: shared by the thread that downloads
    // and the one that shows it (or waits for it).
    class DownloadProgress
    {
    public:
        // Stops the download: at once when its connection is still being made, else within a read.
        void cancel();
        bool isCancelled() const noexcept           { return cancelled.load(); }

        juce::int64 bytesReceived() const noexcept  { return received.load(); }
        // The size the server announced; -1 when it did not.
        juce::int64 bytesExpected() const noexcept  { return expected.load(); }

        void restart() noexcept                     { received = 0; expected = -1; }
        void setExpected (juce::int64 size) noexcept    { expected = size; }
        void add (juce::int64 count) noexcept       { received += count; }

        // The stream whose connection cancel() breaks off; nullptr before it goes.
        void watch (juce::WebInputStream*);

    private:
        juce::CriticalSection streamLock;
        juce::WebInputStream* stream = nullptr;
        std::atomic<bool> cancelled { false };
        std::atomic<juce::int64> received { 0 }, expected { -1 };
    };

    namespace librarytext
    {
        extern const char* const onlyHttps;          // "Only https addresses are allowed"
        extern const char* const redirectRefused;    // "Redirect to an address that is not https refused"
        extern const char* const unreachable;        // "Could not reach the server"
        extern const char* const answerTooLarge;     // "Answer larger than 1 MiB refused"
        extern const char* const downloadCancelled;  // "Download cancelled"
        extern const char* const downloadFailed;     // "Download failed"
        juce::String serverAnswered (int status);    // "The server answered 404"
    }

    // Bounds of one download: a server that sends nothing for stallLimitMs, or has not finished
    // after totalLimitMs, is given up on.
    struct DownloadLimits
    {
        juce::int64 maximumBytes = 1024 * 1024;
        int stallLimitMs = 10000;
        int totalLimitMs = 60000;
    };

    // GETs an https address, following only redirects to https, into `bytes`, on the calling
    // thread. Only a complete 2xx answer within the limits succeeds; on failure `bytes` is left
    // as it was and the result says why.
    juce::Result downloadLibraryBytes (const juce::URL& address, juce::MemoryBlock& bytes,
                                       DownloadProgress& progress, const DownloadLimits& limits = {});
}
