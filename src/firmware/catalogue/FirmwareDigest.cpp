#include "FirmwareDigest.h"
#include "FirmwareCatalogue.h"
#include <juce_cryptography/juce_cryptography.h>

namespace tarvik
{
    const char* const firmwareDigestMismatch =
        "The firmware image does not match the checksum published for it: it may be damaged or "
        "altered. It was not loaded, and nothing of it has been written to the device.";

    namespace
    {
        constexpr int digestLength = 64;
    }

    std::optional<juce::String> publishedDigest (const juce::ValueTree& release)
    {
        if (! release.hasProperty (CatalogueIds::sha256))
            return std::nullopt;

        const auto text = release[CatalogueIds::sha256].toString().trim();

        if (text.length() != digestLength || ! text.containsOnly ("0123456789abcdefABCDEF"))
            return juce::String();

        return text.toLowerCase();
    }

    juce::String firmwareDigestOf (const juce::File& file)
    {
        return juce::SHA256 (file).toHexString().toLowerCase();
    }

    juce::Result checkPublishedDigest (const juce::ValueTree& release, const juce::File& image)
    {
        const auto expected = publishedDigest (release);

        if (! expected.has_value())
            return juce::Result::ok();

        if (expected->isEmpty() || firmwareDigestOf (image) != *expected)
            return juce::Result::fail (firmwareDigestMismatch);

        return juce::Result::ok();
    }

    juce::String publishedDigestText (const juce::ValueTree& release)
    {
        const auto digest = publishedDigest (release);

        if (! digest.has_value())
            return {};

        return digest->isEmpty() ? juce::String ("malformed") : *digest;
    }
}
