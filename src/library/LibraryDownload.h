#pragma once

#include "../net/HttpsRequest.h"

namespace tarvik
{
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

    // Bounds of one download: a server that sends nothing for 10 s, or has not finished after
    // 60 s (redirects included), is given up on.
    using DownloadLimits = TransferLimits;

    // How a download ended: the way it ended and the server's status, for the library to tell
    // one failure from another, and the text the user sees.
    struct DownloadResult
    {
        TransferEnd end = TransferEnd::complete;
        int status = 0;                               // of the last answer; 0 when none came
        juce::Result result = juce::Result::ok();

        bool failed() const noexcept                  { return result.failed(); }
        // Whether the server answered with this status, and the download was refused for it.
        bool refusedWith (int refused) const noexcept { return end == TransferEnd::refusedStatus && status == refused; }
    };

    // GETs an https address, following only redirects to https, into `bytes`, on the calling
    // thread. Only a complete 2xx answer within the limits succeeds; on failure `bytes` is left
    // as it was and the result says why.
    DownloadResult downloadLibraryBytes (const juce::URL& address, juce::MemoryBlock& bytes,
                                         DownloadProgress& progress, const DownloadLimits& limits = {});
}
