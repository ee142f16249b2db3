#pragma once

#include <juce_core/juce_core.h>
#include <functional>

namespace tarvik
{
    // Receives a firmware file that is ready to be loaded. The file may vanish once the call
    // returns, so the loader reads it whole before returning.
    using FirmwareLoader = std::function<void (const juce::File&)>;

    // One attempt to download a firmware file into a temporary file while the message loop keeps
    // running. Only a complete 2xx answer counts: an error page is a finished download too, and
    // must never be taken for an image. On success the loader receives the file; on failure
    // nothing is loaded. The temporary file is gone when this returns.
    juce::Result downloadFirmware (const juce::URL& address, const FirmwareLoader& loadFirmware);

    // The form of a chosen file's name that the firmware-file rules are applied to.
    juce::String firmwareFileNameForCheck (const juce::File& file);
}
