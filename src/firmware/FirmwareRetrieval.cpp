#include "FirmwareRetrieval.h"
#include "MidiInputHandler.h"
#include "ProductId.h"

#include <juce_events/juce_events.h>

namespace tarvik
{
    namespace
    {
        constexpr int downloadPollMs = 32;

        bool isCompleteSuccess (int status, bool hadError, juce::int64 downloaded, juce::int64 total)
        {
            if (hadError || status < 200 || status > 299)
                return false;

            // Without a length from the server only the transfer's own error state tells.
            return total < 0 || downloaded == total;
        }
    }

    juce::Result downloadFirmware (const juce::URL& address, const FirmwareLoader& loadFirmware)
    {
        const juce::Result failed = juce::Result::fail ("Could not download firmware file");

        juce::TemporaryFile temporary;
        auto source = address;
        auto task = source.downloadToFile (temporary.getFile(), juce::URL::DownloadTaskOptions());

        if (task == nullptr)
            return failed;

        while (! task->isFinished())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (downloadPollMs);

        const auto succeeded = isCompleteSuccess (task->statusCode(), task->hadError(),
                                                  task->getLengthDownloaded(), task->getTotalLength());

        // Ends the download thread, so the file is complete and closed before anyone reads it.
        task.reset();

        if (! succeeded)
            return failed;

        loadFirmware (temporary.getFile());
        return juce::Result::ok();
    }

    juce::Result downloadFirmware (const juce::URL& address, MidiInputHandler& handler)
    {
        return downloadFirmware (address, [&handler] (const juce::File& file) { handler.loadFirmwareFile (file); });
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
            return juce::Result::fail ("Not the matching firmware!");

        handler.loadFirmwareFile (file);
        return juce::Result::ok();
    }
}
