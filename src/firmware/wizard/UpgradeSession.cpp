/*
 * Takes one device through an upgrade: connect settles the product from the port's name,
 * enterUpgradeMode switches the device over, activate opens its upgrade port, and upload sends the
 * image and closes the devices. The image comes from a file or a download and is put into the same
 * MidiInputHandler that opens the port and uploads. Failures the wizard shows carry a kind as well
 * as a text.
 */
#include "UpgradeSession.h"
#include "../catalogue/FirmwareCatalogue.h"
#include "../catalogue/FirmwareRetrieval.h"
#include "../../shell/LocalFiles.h"

namespace tarvik
{
UpgradeSession::UpgradeSession (UpgradeOwner& o, ProductId p, UpgradeTiming t)
    : owner (o), constructedProduct (p), product (p), timing (std::move (t))
{
}

UpgradeSession::~UpgradeSession() = default;

UpgradeResult UpgradeSession::connect (const juce::String& port, bool acceptAnyDevice)
{
    // Stored before the checks, so the name is kept even when the port is refused.
    devicePort = port;
    product = ProductId::fromPortName (port);

    if (product.isKnown())
        return UpgradeResult::ok();

    if (acceptAnyDevice)
    {
        // The lookup above has overwritten product with an unknown one; the product given at
        // construction takes its place for the later steps.
        product = constructedProduct;
        return UpgradeResult::ok();
    }

    // Both outcomes are failures from here on; the test only picks the message that fits.
    if (portnames::namesUpgradePort (port))
        return UpgradeResult::fail (UpgradeFailureKind::deviceInUpgradeMode, upgradetext::alreadyInUpgradeMode);

    return UpgradeResult::fail (UpgradeFailureKind::deviceNotUpgradable, upgradetext::notUpgradable);
}

bool UpgradeSession::enterUpgradeMode()
{
    // The tarvik:: is needed: unqualified, the name would find this member instead of the free
    // function.
    return tarvik::enterUpgradeMode (devicePort, product, timing.upgradeMode);
}

juce::String UpgradeSession::firstUpgradePort()
{
    return upgradeOutputPortNames()[0];
}

UpgradeResult UpgradeSession::activate (const juce::String& port, bool acceptAnyName)
{
    upgradePort = port;

    // Tested before the handler is touched, so a refused name opens nothing.
    if (! acceptAnyName && ! portnames::namesUpgradePort (port))
        return UpgradeResult::fail (UpgradeFailureKind::notAnUpgradePort, upgradetext::selectUpgradeUnit);

    auto& h = handler();
    h.openDevices (port);

    if (! h.areDevicesOpen())
        return UpgradeResult::fail (UpgradeFailureKind::upgradePortNotOpened, upgradetext::cannotOpenPrefix + port);

    return UpgradeResult::ok();
}

UpgradeResult UpgradeSession::loadFirmwareFile (const juce::File& file)
{
    // A FIFO or a device would block the read or never end; an unreadable file is as unusable
    // as a missing one.
    if (! isRegularFile (file) || ! juce::FileInputStream (file).openedOk())
        return UpgradeResult::fail (UpgradeFailureKind::fileRefused, "Cannot read the firmware file " + file.getFullPathName());

    // Refused here, while the device is still untouched: the upload would refuse it only once
    // the device had been switched into upgrade mode.
    if (const auto sized = checkImageFile (file); sized.failed())
        return UpgradeResult::from (sized, UpgradeFailureKind::fileRefused);

    // Only a file that passed both checks gets here, so a file refused above leaves the handler as
    // it was.
    return UpgradeResult::from (loadChosenFirmwareFile (file, handler()), UpgradeFailureKind::fileRefused);
}

juce::Result UpgradeSession::fetchCatalogue (juce::ValueTree& catalogue, const juce::String& serverBase) const
{
    return fetchFirmwareCatalogue (product.get(), catalogue, serverBase);
}

juce::Result UpgradeSession::downloadFirmware (const juce::URL& address)
{
    return tarvik::downloadFirmware (address, handler());
}

UpgradeResult UpgradeSession::downloadRelease (const juce::ValueTree& release, const juce::String& serverBase)
{
    return UpgradeResult::from (tarvik::downloadRelease (release, serverBase, handler()), UpgradeFailureKind::downloadFailed);
}

juce::Result UpgradeSession::checkImage()
{
    // Judges the image already held by the handler, while checkImageFile applies the same size
    // rule to a file before it is loaded.
    if (! isUploadableImageSize (handler().getImageSize()))
        return juce::Result::fail (upgradetext::firmwareError);

    return juce::Result::ok();
}

juce::Result UpgradeSession::checkImageFile (const juce::File& file)
{
    const auto size = file.getSize();
    return isUploadableImageSize (size) ? juce::Result::ok() : juce::Result::fail (upgradetext::imageSizeRefused (size));
}

UpgradeResult UpgradeSession::upload()
{
    auto& h = handler();
    const auto result = h.uploadFirmware();
    // Runs whether the upload succeeded or not, so another upload needs activate again.
    h.closeDevices();
    return UpgradeResult::from (result, UpgradeFailureKind::uploadFailed);
}

void UpgradeSession::forgetPorts()
{
    devicePort.clear();
    upgradePort.clear();
}

MidiInputHandler& UpgradeSession::handler()
{
    // Created on first use and then kept, so an image loaded by one method is still there when
    // upload asks.
    if (inputHandler == nullptr)
        inputHandler = std::make_unique<MidiInputHandler> (owner, product, timing.upload);

    return *inputHandler;
}
}
