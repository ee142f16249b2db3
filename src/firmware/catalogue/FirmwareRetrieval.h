#pragma once

#include "../../net/HttpsRequest.h"
#include <juce_data_structures/juce_data_structures.h>
#include <functional>

namespace tarvik
{
    class MidiInputHandler;
    class ProductId;

    // Receives a firmware file that is ready to be loaded. The file may vanish once the call
    // returns, so the loader reads it whole before returning.
    using FirmwareLoader = std::function<void (const juce::File&)>;

    // Bounds of a firmware download: no byte for 5 s, or not done within 2 minutes, redirects
    // included. The largest image the device takes comes in half a minute at 2,000 bytes a second.
    inline TransferLimits firmwareDownloadLimits()    { return { 120000, 5000, 1024 * 1024 }; }

    // One attempt to download a firmware file into a temporary file while the message loop keeps
    // running. Only a complete 2xx answer counts: an error page is a finished download too, and
    // must never be taken for an image. On success the loader receives the file; on failure
    // nothing is loaded. The temporary file is gone when this returns.
    juce::Result downloadFirmware (const juce::URL& address, const FirmwareLoader& loadFirmware,
                                   const TransferLimits& limits = firmwareDownloadLimits());

    // The online retrieval: downloads as above into the upload handler. The handler's own size
    // checks apply to a downloaded image as to a local one.
    juce::Result downloadFirmware (const juce::URL& address, MidiInputHandler& handler);

    // The online retrieval of one catalogue release: its file downloaded as above, then held
    // against the digest the release publishes (FirmwareDigest.h) before the handler sees it. A
    // malformed digest is refused before any request; an image that fails the check is never
    // loaded, and the result carries firmwareDigestMismatch.
    juce::Result downloadRelease (const juce::ValueTree& release, const juce::String& serverBase,
                                  MidiInputHandler& handler);

    // The form of a chosen file's name that the firmware-file rules are applied to.
    juce::String firmwareFileNameForCheck (const juce::File& file);

    // Whether a chosen file's name fits the product's firmware-file rules.
    bool firmwareFileFits (const juce::File& file, const ProductId& product);

    // The manual choice: a file that fits the handler's product is loaded into the handler;
    // any other fails with upgradetext::firmwareFileRefused and leaves the image as it was.
    juce::Result loadChosenFirmwareFile (const juce::File& file, MidiInputHandler& handler);
}
