#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <optional>

namespace tarvik
{
    // A catalogue release may publish the SHA-256 of its firmware file (the "sha256" attribute,
    // 64 hexadecimal digits, either case). A damaged or swapped image must never reach the
    // device, so a downloaded image is compared with it before it is loaded; a release without
    // the attribute is taken as it comes, as it always was.

    // The text of the refusal, shown under the title "Firmware Download" by the wizard and
    // printed by `mapora upgrade --online`.
    extern const char* const firmwareDigestMismatch;

    // What a release publishes: nothing without the attribute; the digest in lower case when it
    // is well formed; an empty text when it is not (which no image can match).
    std::optional<juce::String> publishedDigest (const juce::ValueTree& release);

    // The SHA-256 of a file's bytes in lower-case hexadecimal (JUCE's own implementation).
    juce::String firmwareDigestOf (const juce::File&);

    // Whether the image may be used for the release: always without a published digest,
    // otherwise only when the digests are equal; fails with firmwareDigestMismatch.
    juce::Result checkPublishedDigest (const juce::ValueTree& release, const juce::File& image);

    // The digest as a listing shows it: empty without one, "malformed" for a bad attribute.
    juce::String publishedDigestText (const juce::ValueTree& release);
}
