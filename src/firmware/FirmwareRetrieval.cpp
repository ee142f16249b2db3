#include "FirmwareRetrieval.h"
#include "FirmwareCatalogue.h"
#include "FirmwareDigest.h"
#include "HttpsRequest.h"
#include "MidiInputHandler.h"
#include "ProductId.h"
#include "UpgradeTexts.h"
#include "../shell/MessageLoopWait.h"

#include <juce_events/juce_events.h>
#include <atomic>

namespace tarvik
{
    namespace
    {
        constexpr int downloadPollMs = 32;

        // A transfer with no progress for this long has failed: the server stopped sending, or
        // never answered.
        constexpr int noProgressLimitMs = 5000;

        // Far more than any image the device takes; a server that sends more is not sending one.
        constexpr juce::int64 maximumDownloadBytes = 1024 * 1024;

        // Receives one firmware file into a local file on a thread of its own, so that the
        // message loop keeps the window alive meanwhile. The message thread watches its progress
        // and cancels it when it stops moving.
        class FirmwareTransfer : private juce::Thread
        {
        public:
            FirmwareTransfer (const juce::URL& a, const juce::File& t)
                : juce::Thread ("Firmware download"), address (a), target (t)
            {
                startThread();
            }

            ~FirmwareTransfer() override   { cancel(); }

            bool isDone() const                  { return done.load(); }
            bool succeeded() const               { return done.load() && ok.load(); }
            juce::int64 bytesReceived() const    { return received.load(); }

            void cancel()
            {
                signalThreadShouldExit();

                {
                    const juce::ScopedLock sl (streamLock);

                    if (stream != nullptr)
                        stream->cancel();
                }

                stopThread (-1);
            }

        private:
            void run() override
            {
                ok = transfer();
                done = true;
            }

            bool transfer()
            {
                // The request is made here, not on the message thread: connecting and waiting for
                // the answer take as long as the server wants.
                auto answer = getHttps (address, noProgressLimitMs, firmwareRedirectLimit);

                if (! answer.succeeded() || threadShouldExit())
                    return false;

                {
                    const juce::ScopedLock sl (streamLock);
                    stream = answer.stream.get();
                }

                const auto result = receiveInto (*answer.stream);

                const juce::ScopedLock sl (streamLock);
                stream = nullptr;
                return result;
            }

            bool receiveInto (juce::WebInputStream& in)
            {
                juce::FileOutputStream out (target);

                if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
                    return false;

                juce::HeapBlock<char> buffer (bufferSize);

                while (! in.isExhausted() && ! threadShouldExit())
                {
                    const auto count = in.read (buffer.get(), bufferSize);

                    if (count < 0 || in.isError())
                        return false;

                    if (count == 0)
                        continue;

                    received += count;

                    if (received.load() > maximumDownloadBytes || ! out.write (buffer.get(), (size_t) count))
                        return false;
                }

                out.flush();

                // Without a length from the server only the transfer's own error state tells.
                const auto total = in.getTotalLength();
                return ! threadShouldExit() && ! in.isError() && out.getStatus().wasOk()
                       && (total < 0 || total == received.load());
            }

            static constexpr int bufferSize = 0x8000;

            const juce::URL address;
            const juce::File target;
            juce::CriticalSection streamLock;
            juce::WebInputStream* stream = nullptr;
            std::atomic<juce::int64> received { 0 };
            std::atomic<bool> done { false }, ok { false };
        };

        // Runs the message loop until the transfer ends or has made no progress for too long.
        void waitForTransfer (FirmwareTransfer& transfer)
        {
            auto lastCount = transfer.bytesReceived();
            auto lastProgress = juce::Time::getMillisecondCounter();

            // The time limit is on progress, not on the whole transfer, so the condition keeps it.
            const auto endedOrStalled = [&]
            {
                if (transfer.isDone())
                    return true;

                const auto now = juce::Time::getMillisecondCounter();

                if (transfer.bytesReceived() != lastCount)
                {
                    lastCount = transfer.bytesReceived();
                    lastProgress = now;
                }
                else if (now - lastProgress > (juce::uint32) noProgressLimitMs)
                {
                    transfer.cancel();
                    return true;
                }

                return false;
            };

            messageloop::runUntil (endedOrStalled, messageloop::noTimeLimit, downloadPollMs);
        }
    }

    juce::Result downloadFirmware (const juce::URL& address, const FirmwareLoader& loadFirmware)
    {
        const juce::Result failed = juce::Result::fail ("Could not download firmware file");

        // Firmware travels over HTTPS only; anything else fails before a request is made.
        if (! isHttpsAddress (address))
            return failed;

        juce::TemporaryFile temporary;
        bool succeeded = false;

        {
            FirmwareTransfer transfer (address, temporary.getFile());
            waitForTransfer (transfer);
            succeeded = transfer.succeeded();
        }   // the transfer's thread has ended and its file is closed before anyone reads it

        if (! succeeded)
            return failed;

        loadFirmware (temporary.getFile());
        return juce::Result::ok();
    }

    juce::Result downloadFirmware (const juce::URL& address, MidiInputHandler& handler)
    {
        return downloadFirmware (address, [&handler] (const juce::File& file) { handler.loadFirmwareFile (file); });
    }

    juce::Result downloadRelease (const juce::ValueTree& release, const juce::String& serverBase,
                                  MidiInputHandler& handler)
    {
        if (const auto digest = publishedDigest (release); digest.has_value() && digest->isEmpty())
            return juce::Result::fail (firmwareDigestMismatch);

        auto checked = juce::Result::ok();
        const auto downloaded = downloadFirmware (firmwareFileAddress (release, serverBase), [&] (const juce::File& file)
        {
            checked = checkPublishedDigest (release, file);

            if (checked.wasOk())
                handler.loadFirmwareFile (file);
        });

        return downloaded.failed() ? downloaded : checked;
    }

    juce::String firmwareFileNameForCheck (const juce::File& file)
    {
        return file.getFileName().toLowerCase().trim();
    }

    bool firmwareFileFits (const juce::File& file, const ProductId& product)
    {
        return product.acceptsFirmwareFile (firmwareFileNameForCheck (file));
    }

    juce::Result loadChosenFirmwareFile (const juce::File& file, MidiInputHandler& handler)
    {
        if (! firmwareFileFits (file, handler.getProductId()))
            return juce::Result::fail (upgradetext::notMatchingFirmware);

        handler.loadFirmwareFile (file);
        return juce::Result::ok();
    }
}
