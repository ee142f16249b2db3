/*
 * Downloads one https answer into memory under limits on size, stall and total time, and lets
 * another thread follow or cancel it. downloadLibraryBytes opens the connection and sorts out its
 * failures, then receive reads the body in chunks and reports to the DownloadProgress. The two
 * threads share the atomic counts and flag, and the stream pointer, which is touched under
 * streamLock. The caller's block is replaced after the last check.
 */
#include "LibraryDownload.h"
#include "../firmware/HttpsRequest.h"

namespace tarvik
{
    namespace librarytext
    {
        const char* const onlyHttps = "Only https addresses are allowed";
        const char* const redirectRefused = "Redirect to an address that is not https refused";
        const char* const unreachable = "Could not reach the server";
        const char* const answerTooLarge = "Answer larger than 1 MiB refused";
        const char* const downloadCancelled = "Download cancelled";
        const char* const downloadFailed = "Download failed";

        juce::String serverAnswered (int status)   { return "The server answered " + juce::String (status); }
    }

    void DownloadProgress::cancel()
    {
        // The flag is set before the lock is taken. A stream already watched is cancelled here,
        // and one that arrives later finds the flag set in watch(), so neither order of the two
        // calls loses the request.
        cancelled = true;
        const juce::ScopedLock sl (streamLock);

        if (stream != nullptr)
            stream->cancel();
    }

    // Taking the same lock as cancel() means that once watch (nullptr) returns, cancel() can no
    // longer be using the stream, and it may be deleted.
    void DownloadProgress::watch (juce::WebInputStream* s)
    {
        const juce::ScopedLock sl (streamLock);
        stream = s;

        if (stream != nullptr && cancelled.load())
            stream->cancel();
    }

    namespace
    {
        constexpr int libraryRedirectLimit = 5;
        constexpr int chunkBytes = 16384;

        juce::Result receive (juce::WebInputStream& in, juce::MemoryBlock& bytes,
                              DownloadProgress& progress, const DownloadLimits& limits, juce::uint32 started)
        {
            const auto announced = in.getTotalLength();
            progress.setExpected (announced);

            // An unknown length is -1 and passes; the loop below then keeps to the limit by
            // counting.
            if (announced > limits.maximumBytes)
                return juce::Result::fail (librarytext::answerTooLarge);

            // With false the stream overwrites the block from its start. It trims the block to the
            // bytes written when it is destroyed, as this method returns.
            juce::MemoryOutputStream out (bytes, false);
            juce::HeapBlock<char> buffer (chunkBytes);

            while (! in.isExhausted())
            {
                if (progress.isCancelled())
                    return juce::Result::fail (librarytext::downloadCancelled);

                // Unsigned subtraction stays right when the millisecond counter wraps: from
                // 0xFFFFFF00 to 0x100 gives 512.
                if (juce::Time::getMillisecondCounter() - started > (juce::uint32) limits.totalLimitMs)
                    return juce::Result::fail (librarytext::downloadFailed);

                const auto count = in.read (buffer.get(), chunkBytes);

                // A cancelled connection also shows up as a read error, so the flag decides which
                // reason is given.
                if (count < 0 || in.isError())
                    return juce::Result::fail (progress.isCancelled() ? librarytext::downloadCancelled
                                                                      : librarytext::downloadFailed);

                if (count == 0)
                    break;

                // Tested before the write, so the block never holds more than the maximum.
                if ((juce::int64) out.getDataSize() + count > limits.maximumBytes)
                    return juce::Result::fail (librarytext::answerTooLarge);

                out.write (buffer.get(), (size_t) count);
                progress.add (count);
            }

            // A connection that ended before the announced length is a cut-off answer.
            if (in.isError() || (announced >= 0 && (juce::int64) out.getDataSize() != announced))
                return juce::Result::fail (librarytext::downloadFailed);

            return juce::Result::ok();
        }
    }

    juce::Result downloadLibraryBytes (const juce::URL& address, juce::MemoryBlock& bytes,
                                       DownloadProgress& progress, const DownloadLimits& limits)
    {
        if (! isHttpsAddress (address))
            return juce::Result::fail (librarytext::onlyHttps);

        // This resets the counts but not the cancel flag: a progress that was cancelled once makes
        // later downloads with it fail too.
        progress.restart();
        // Taken before connecting, so time spent on the connection and redirects counts towards
        // the total limit.
        const auto started = juce::Time::getMillisecondCounter();
        auto answer = getHttps (address, limits.stallLimitMs, libraryRedirectLimit,
                                [&progress] (juce::WebInputStream* s) { progress.watch (s); });
        // Declared after the answer, so it goes first: the stream is forgotten before it is deleted.
        const struct Unwatch { DownloadProgress& p; ~Unwatch() { p.watch (nullptr); } } unwatch { progress };

        // Comes before the other checks, since a connection broken off by cancel() could otherwise
        // be reported as an unreachable server.
        if (progress.isCancelled())
            return juce::Result::fail (librarytext::downloadCancelled);

        if (answer.redirectRefused)
            return juce::Result::fail (librarytext::redirectRefused);

        if (answer.stream == nullptr)
            return juce::Result::fail (librarytext::unreachable);

        if (! answer.succeeded())
            return juce::Result::fail (librarytext::serverAnswered (answer.status));

        juce::MemoryBlock received;

        if (const auto result = receive (*answer.stream, received, progress, limits, started); result.failed())
            return result;

        bytes = std::move (received);
        return juce::Result::ok();
    }
}
