#pragma once

#include "../device/MidiInputHandler.h"
#include "../device/PortNames.h"
#include "../device/ProductId.h"
#include "../catalogue/ServerSettings.h"
#include "UpgradeFailure.h"
#include "../device/UpgradeMode.h"
#include "../device/UpgradeTexts.h"
#include <juce_data_structures/juce_data_structures.h>
#include <memory>

namespace tarvik
{
    // The pauses of the wizard's steps around the protocol's own waits. Tests shorten them.
    struct StepWaits
    {
        int deviceSearchMs = 1000;     // between looks for a device at Connect
        int beforeActivateMs = 500;    // before the upgrade port is chosen
        int afterUploadMs = 800;       // after the ports are closed
        int afterSuccessMs = 600;      // after the success box
        int beforeStepResetMs = 300;   // before the steps go back to the start
        int afterStepResetMs = 600;
        int chooserPauseMs = 50;       // the port chooser's short pauses
    };

    // Every wait of an upgrade in one place: the timing seam of the session and of the wizard.
    struct UpgradeTiming
    {
        UploadTiming upload;
        UpgradeModeTiming upgradeMode;
        PortResetTiming portReset;
        StepWaits steps;
    };

    // One firmware upgrade of one device, step by step: identification by port name, the
    // switch into upgrade mode, the upgrade port, the firmware image (a local file or a release
    // of the catalogue) and the upload. The wizard's steps and `mapora upgrade` both drive it;
    // they add only how they ask and what they show.
    //
    // Everything runs on the message thread, and every wait runs the message loop.
    class UpgradeSession
    {
    public:
        // `product` is the product the caller was made for; the session's product is replaced
        // at each connect.
        UpgradeSession (UpgradeOwner&, ProductId product, UpgradeTiming = {});
        ~UpgradeSession();

        const UpgradeTiming& getTiming() const noexcept     { return timing; }

        // Connect: the device on an ordinary port, recognised by its name. A name that is not
        // recognised fails with the text the user sees, unless `acceptAnyDevice`, which takes
        // such a device for the product the session was made for.
        UpgradeResult connect (const juce::String& devicePort, bool acceptAnyDevice = false);

        ProductId getProduct() const noexcept               { return product; }
        ProductId getConstructedProduct() const noexcept    { return constructedProduct; }
        const juce::String& getDevicePort() const noexcept  { return devicePort; }
        void setDevicePort (const juce::String& name)       { devicePort = name; }

        // Erase: asks the device on its ordinary port to switch into upgrade mode; true once an
        // upgrade port has appeared.
        bool enterUpgradeMode();

        // The upgrade port to use when nobody chooses one: the first one listed, or empty.
        static juce::String firstUpgradePort();

        // Activate: opens the upgrade port. A name that is not an upgrade port is refused
        // (unless `acceptAnyName`) and a port that does not open fails, both with their texts.
        UpgradeResult activate (const juce::String& upgradePort, bool acceptAnyName = false);
        const juce::String& getUpgradePort() const noexcept { return upgradePort; }

        // The image, from a file the user chose: it must be a readable regular file of a size an
        // image may have (checkImageFile) whose name fits the product of the upload handler.
        // Otherwise the image stays as it was.
        UpgradeResult loadFirmwareFile (const juce::File&);

        // The image, online: the product's releases in the server's catalogue (into `catalogue`,
        // left as it was on failure), and one release's file downloaded.
        juce::Result fetchCatalogue (juce::ValueTree& catalogue, const juce::String& serverBase = firmwareServerBase()) const;
        juce::Result downloadFirmware (const juce::URL& address);

        // One release of the catalogue downloaded and checked against the digest it publishes;
        // an image that fails the check is refused (firmwareDigestMismatch) and never loaded.
        UpgradeResult downloadRelease (const juce::ValueTree& release, const juce::String& serverBase = firmwareServerBase());

        // Whether the image can be uploaded at all ("Firmware Error!" otherwise).
        juce::Result checkImage();

        // Whether a file is of a size an image may have: "Firmware Error!" otherwise, with the
        // file's size and the sizes allowed under it.
        static juce::Result checkImageFile (const juce::File&);

        // Upgrade: writes the image and closes the upgrade ports, whatever the outcome.
        UpgradeResult upload();

        // Both port names are forgotten once an upgrade has ended.
        void forgetPorts();

        // The upload handler, made with the session's product the first time a step needs it
        // and kept for the session's life.
        MidiInputHandler& handler();
        bool hasHandler() const noexcept                    { return inputHandler != nullptr; }

    private:
        UpgradeOwner& owner;
        const ProductId constructedProduct;
        ProductId product;
        UpgradeTiming timing;
        juce::String devicePort, upgradePort;
        std::unique_ptr<MidiInputHandler> inputHandler;

        JUCE_DECLARE_NON_COPYABLE (UpgradeSession)
    };
}
