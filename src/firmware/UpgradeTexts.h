#pragma once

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
    }
}
