#include "FirmwareRetrieval.h"
#include "FirmwareCatalogue.h"
#include "FirmwareDigest.h"
#include "../../net/HttpsRequest.h"
#include "../device/MidiInputHandler.h"
#include "../device/ProductId.h"
#include "../device/UpgradeTexts.h"
#include "../../net/TransferWait.h"

namespace tarvik
{
    namespace
    {
        // The wizard's step runs the message loop in slices of this while the download works.
        constexpr int downloadPollMs = 32;

        // Receives one firmware file into a local file, on the calling thread.
        bool receiveInto (const juce::URL& address, const juce::File& target, const TransferLimits& limits)
        {
            juce::FileOutputStream out (target);

            if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
                return false;

            DownloadProgress progress;
            const auto outcome = transferHttps (address, limits, firmwareRedirectLimit, progress,
                                                [&out] (const void* data, size_t size) { return out.write (data, size); });
            out.flush();
            return outcome.succeeded() && out.getStatus().wasOk();
        }
    }

    juce::Result downloadFirmware (const juce::URL& address, const FirmwareLoader& loadFirmware,
                                   const TransferLimits& limits)
    {
        const juce::Result failed = juce::Result::fail ("Could not download firmware file");

        // Firmware travels over HTTPS only; anything else fails before a request is made.
        if (! isHttpsAddress (address))
            return failed;

        juce::TemporaryFile temporary;
        bool succeeded = false;

        // The request is made on a thread of its own: connecting and waiting for the answer take
        // as long as the server wants, within the limits, and the windows keep answering meanwhile.
        // That thread has ended and its file is closed before anyone reads it.
        runBesideTheMessageLoop ([&] { succeeded = receiveInto (address, temporary.getFile(), limits); }, downloadPollMs);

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
            return juce::Result::fail (upgradetext::firmwareFileRefused (handler.getProductId(), file.getFileName()));

        handler.loadFirmwareFile (file);
        return juce::Result::ok();
    }
}
