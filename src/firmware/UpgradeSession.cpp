#include "UpgradeSession.h"
#include "FirmwareCatalogue.h"
#include "FirmwareRetrieval.h"
#include "../link/MidiPorts.h"
#include "../model/LocalFiles.h"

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
}

namespace portnames
{
    namespace
    {
        // Ports of the operating system's own software synthesiser are never a device.
        bool isSystemPort (const juce::String& name)
        {
            return name.contains ("Microsoft");
        }
    }

    bool namesUpgradePort (const juce::String& name)
    {
        return name.containsWholeWord (upgradePortName);
    }

    juce::StringArray deviceInputs (bool includeUpgradePorts)
    {
        juce::StringArray found;

        for (const auto& name : midiports::ports().getInputNames())
        {
            if (name.isEmpty() || isSystemPort (name) || found.contains (name))
                continue;

            if (! includeUpgradePorts && isUpgradePortName (name))
                continue;

            found.add (name);
        }

        return found;
    }

    juce::StringArray chooserOutputs()
    {
        juce::StringArray found;

        for (const auto& name : midiports::ports().getOutputNames())
            if (name.isNotEmpty() && ! isSystemPort (name) && ! found.contains (name))
                found.add (name);

        return found;
    }

    int preselectedIndex (const juce::StringArray& names, const juce::String& preferred)
    {
        int first = -1, count = 0;

        for (int i = 0; i < names.size(); ++i)
        {
            if (names[i].contains (preferred))
            {
                if (first < 0)
                    first = i;

                ++count;
            }
        }

        return count == 1 ? first : -1;
    }

    int refreshFallbackIndex (const juce::StringArray& names, const juce::String& preferred)
    {
        return preferred.isEmpty() ? 0 : juce::jmax (0, preselectedIndex (names, preferred));
    }

    bool chooserAccepts (const juce::String& choice, const juce::String& preferred)
    {
        if (preferred.isEmpty())
            return ! isSystemPort (choice);

        return choice.contains (upgradePortName);
    }
}

UpgradeSession::UpgradeSession (UpgradeOwner& o, ProductId p, UpgradeTiming t)
    : owner (o), constructedProduct (p), product (p), timing (std::move (t))
{
}

UpgradeSession::~UpgradeSession() = default;

juce::Result UpgradeSession::connect (const juce::String& port, bool acceptAnyDevice)
{
    devicePort = port;
    product = ProductId::fromPortName (port);

    if (product.isKnown())
        return juce::Result::ok();

    if (acceptAnyDevice)
    {
        product = constructedProduct;
        return juce::Result::ok();
    }

    return juce::Result::fail (portnames::namesUpgradePort (port) ? upgradetext::alreadyInUpgradeMode
                                                                  : upgradetext::notUpgradable);
}

bool UpgradeSession::enterUpgradeMode()
{
    return tarvik::enterUpgradeMode (devicePort, product, timing.upgradeMode);
}

juce::String UpgradeSession::firstUpgradePort()
{
    // Indexing a StringArray out of range yields an empty string, so an empty list needs no check.
    return upgradeOutputPortNames()[0];
}

juce::Result UpgradeSession::activate (const juce::String& port, bool acceptAnyName)
{
    upgradePort = port;

    if (! acceptAnyName && ! portnames::namesUpgradePort (port))
        return juce::Result::fail (upgradetext::selectUpgradeUnit);

    auto& h = handler();
    h.openDevices (port);

    if (! h.areDevicesOpen())
        return juce::Result::fail (upgradetext::cannotOpenPrefix + port);

    return juce::Result::ok();
}

juce::Result UpgradeSession::loadFirmwareFile (const juce::File& file)
{
    // A FIFO or a device would block the read or never end; an unreadable file is as unusable
    // as a missing one.
    if (! isRegularFile (file) || ! juce::FileInputStream (file).openedOk())
        return juce::Result::fail ("Cannot read the firmware file " + file.getFullPathName());

    return loadChosenFirmwareFile (file, handler());
}

juce::Result UpgradeSession::fetchCatalogue (juce::ValueTree& catalogue, const juce::String& serverBase) const
{
    return fetchFirmwareCatalogue (product.get(), catalogue, serverBase);
}

juce::Result UpgradeSession::downloadFirmware (const juce::URL& address)
{
    return tarvik::downloadFirmware (address, handler());
}

juce::Result UpgradeSession::downloadRelease (const juce::ValueTree& release, const juce::String& serverBase)
{
    return tarvik::downloadRelease (release, serverBase, handler());
}

juce::Result UpgradeSession::checkImage()
{
    const auto size = handler().getImageSize();

    // Both limits are themselves valid: 512 and 63487 bytes pass, 511 and 63488 fail.
    if (size < minimumImageSize || size > maximumImageSize)
        return juce::Result::fail (upgradetext::firmwareError);

    return juce::Result::ok();
}

juce::Result UpgradeSession::upload()
{
    auto& h = handler();
    const auto result = h.uploadFirmware();
    h.closeDevices();
    return result;
}

void UpgradeSession::forgetPorts()
{
    devicePort.clear();
    upgradePort.clear();
}

MidiInputHandler& UpgradeSession::handler()
{
    // A later connect replaces product but creates no second handler.
    if (inputHandler == nullptr)
        inputHandler = std::make_unique<MidiInputHandler> (owner, product, timing.upload);

    return *inputHandler;
}
}
