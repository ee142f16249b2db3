#include "LibraryDownload.h"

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

    namespace
    {
        constexpr int libraryRedirectLimit = 5;

        juce::Result resultOf (const TransferOutcome& outcome)
        {
            switch (outcome.end)
            {
                case TransferEnd::complete:         return juce::Result::ok();
                case TransferEnd::notHttps:         return juce::Result::fail (librarytext::onlyHttps);
                case TransferEnd::redirectRefused:  return juce::Result::fail (librarytext::redirectRefused);
                case TransferEnd::noAnswer:         return juce::Result::fail (librarytext::unreachable);
                case TransferEnd::refusedStatus:    return juce::Result::fail (librarytext::serverAnswered (outcome.status));
                case TransferEnd::tooLarge:         return juce::Result::fail (librarytext::answerTooLarge);
                case TransferEnd::cancelled:        return juce::Result::fail (librarytext::downloadCancelled);
                case TransferEnd::timedOut:
                case TransferEnd::stopped:
                case TransferEnd::notKept:          break;
            }

            return juce::Result::fail (librarytext::downloadFailed);
        }
    }

    DownloadResult downloadLibraryBytes (const juce::URL& address, juce::MemoryBlock& bytes,
                                         DownloadProgress& progress, const DownloadLimits& limits)
    {
        juce::MemoryOutputStream received;
        const auto outcome = transferHttps (address, limits, libraryRedirectLimit, progress,
                                            [&received] (const void* data, size_t size) { return received.write (data, size); });

        if (outcome.succeeded())
            bytes = received.getMemoryBlock();

        return { outcome.end, outcome.status, resultOf (outcome) };
    }
}
