#pragma once

#include <juce_core/juce_core.h>

namespace tarvik
{
    // The texts an upgrade shows the user, apart from the upload's own (MidiInputHandler).
    namespace upgradetext
    {
        extern const char* const alreadyInUpgradeMode;
        extern const char* const notUpgradable;
        extern const char* const selectUpgradeUnit;
        extern const char* const cannotOpenPrefix;       // followed by the port name
        extern const char* const cannotFindTarget;
        extern const char* const notMatchingFirmware;
        extern const char* const firmwareError;
        extern const char* const upgraded;

        // Under "Could not write new firmware": the device confirmed more blocks than had
        // reached it, so the upload cannot tell which blocks it holds.
        extern const char* const unplacedBlockReply;

        // "Not the matching firmware!" and, under it, the names the product's files have and the
        // name of the file that was chosen.
        juce::String firmwareFileRefused (const class ProductId& product, const juce::String& fileName);

        // The wizard's line about its image: the file it holds, then the one it wrote, with the
        // version the catalogue gave it when there was one.
        juce::String loadedImageLine (const juce::String& fileName, juce::int64 size);
        juce::String writtenImageLine (const juce::String& fileName, juce::int64 size, const juce::String& version);

        // What a close request during an upload is told: the upgrade goes on, and about how long.
        juce::String uploadCannotBeInterrupted (int millisecondsLeft);

        // "Firmware Error!" and, under it, the size of the file and the sizes an image may have.
        juce::String imageSizeRefused (juce::int64 fileSize);
    }
}
