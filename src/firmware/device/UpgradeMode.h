#pragma once

#include "ProductId.h"
#include <juce_core/juce_core.h>

namespace tarvik
{
    // A device in firmware-upgrade mode shows ports whose names contain this.
    extern const char* const upgradePortName;   // "Tarvik firmware upgrade"

    // Whether a port belongs to a device in upgrade mode: its name contains the text above
    // (case-sensitive).
    bool isUpgradePortName (const juce::String& name);

    // Output ports that belong to a device in upgrade mode, in the port system's order.
    juce::StringArray upgradeOutputPortNames();

    // The waits around the enter-upgrade-mode message. The defaults give the device time to
    // re-enumerate; tests shorten them.
    struct UpgradeModeTiming
    {
        int settleMs = 1000;         // before the ordinary port is opened
        int beforeAttemptMs = 1000;  // at the start of each attempt
        int pauseMs = 2;             // before each message
        int checkMs = 500;           // one of the waits before looking for the upgrade port
        int checks = 4;
    };

    // Asks the device on the ordinary output port `portName` to switch into upgrade mode, up to
    // three times; true once an upgrade port has appeared. Runs the message loop while waiting.
    bool enterUpgradeMode (const juce::String& portName, ProductId, const UpgradeModeTiming& = {});

    struct PortResetTiming
    {
        int gapMs = 1;       // after the start marker and after each byte
        int finalMs = 50;    // after the last port
    };

    // Sends the reset frame to every output port in upgrade mode, without waiting for replies,
    // so that no device is left waiting in upgrade mode when the upgrader goes away.
    void resetUpgradePorts (const PortResetTiming& = {});
}
