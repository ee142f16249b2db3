#include "UpgradeTexts.h"
#include "UploadWire.h"
#include "ProductId.h"

namespace tarvik
{
namespace upgradetext
{
    const char* const alreadyInUpgradeMode = "It looks like your device is already in firmware upgrade mode. \n"
                                             "Please turn off and turn on the device and try again.";
    const char* const notUpgradable = "This device is not able to be upgraded by this software.";
    const char* const selectUpgradeUnit = "Please select the unit \"Tarvik firmware upgrade\"";
    const char* const cannotOpenPrefix = "Could not open the selected MIDI input device: ";
    const char* const cannotFindTarget = "Warning: Cannot find target unit!";
    const char* const notMatchingFirmware = "Not the matching firmware!";
    const char* const firmwareError = "Firmware Error!";
    const char* const upgraded = "Your firmware has been upgraded!";
    const char* const unplacedBlockReply = "The device confirmed more blocks than had reached it, "
                                           "so which blocks it holds cannot be told.";

    namespace
    {
        // 63487 reads "63,487", as sizes are written for people.
        juce::String grouped (juce::int64 n)
        {
            auto digits = juce::String (n < 0 ? -n : n);

            for (int at = digits.length() - 3; at > 0; at -= 3)
                digits = digits.substring (0, at) + "," + digits.substring (at);

            return n < 0 ? "-" + digits : digits;
        }

        juce::String bytes (juce::int64 n)
        {
            return grouped (n) + (n == 1 ? " byte" : " bytes");
        }
    }

    juce::String firmwareFileRefused (const ProductId& product, const juce::String& fileName)
    {
        const auto names = product.firmwareFileNames();

        // A product that takes any file refuses none; the bare text is all there is to say.
        if (names.isEmpty())
            return notMatchingFirmware;

        return juce::String (notMatchingFirmware) + "\n" + product.displayName() + " firmware files are named "
               + names + "; this file is " + fileName + ".";
    }

    juce::String loadedImageLine (const juce::String& fileName, juce::int64 size)
    {
        return "Loaded: " + fileName + " (" + bytes (size) + ")";
    }

    juce::String writtenImageLine (const juce::String& fileName, juce::int64 size, const juce::String& version)
    {
        const auto what = fileName + " (" + bytes (size) + ")";
        return version.isEmpty() ? "Written: " + what : "Written: version " + version + ", " + what;
    }

    juce::String uploadCannotBeInterrupted (int millisecondsLeft)
    {
        // Rounded up: "about 0 seconds" would say it is over when it is not.
        const auto seconds = juce::jmax (1, (millisecondsLeft + 999) / 1000);
        const auto left = seconds < 90 ? juce::String (seconds) + (seconds == 1 ? " second" : " seconds")
                                       : juce::String ((seconds + 59) / 60) + " minutes";

        return "The firmware upgrade cannot be interrupted: stopping it now could leave the device without "
               "working firmware.\nAbout " + left + " left. The window closes when the upgrade has finished.";
    }

    juce::String imageSizeRefused (juce::int64 fileSize)
    {
        return juce::String (firmwareError) + "\nThe file holds " + bytes (fileSize) + "; a firmware image holds "
               + grouped (minimumImageSize) + " to " + bytes (maximumImageSize) + ".";
    }
}
}
