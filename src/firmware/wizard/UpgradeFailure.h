#pragma once

#include <juce_core/juce_core.h>

namespace tarvik
{
    // What went wrong in an upgrade, told apart as the user is told: each kind has its own box
    // in the wizard (WizardBoxes.h), whatever its text says.
    enum class UpgradeFailureKind
    {
        none,
        deviceNotUpgradable,      // Connect: a port no product of the range is known by
        deviceInUpgradeMode,      // Connect: the device's upgrade port was chosen
        notAnUpgradePort,         // Activate: the chosen port is not the upgrade port
        upgradePortNotOpened,     // Activate: the upgrade port would not open
        downloadFailed,           // the online image: no download, or one that fails its digest
        fileRefused,              // the local image: unreadable, or not made for the product
        uploadFailed,             // Upgrade: the upload's own texts
        targetNotFound            // the upgrade port chooser cannot tell which port is meant
    };

    // One failure: its kind and the exact text the user sees.
    struct UpgradeFailure
    {
        UpgradeFailureKind kind = UpgradeFailureKind::none;
        juce::String text;
    };

    // The result of one step of an upgrade: success, or a failure of a kind. It reads as a
    // juce::Result does, so callers that only show the text need not know the kinds.
    class UpgradeResult
    {
    public:
        static UpgradeResult ok()                                               { return {}; }
        static UpgradeResult fail (UpgradeFailureKind, const juce::String& text);

        // A plain result whose failure, if any, is of `kindOnFailure`.
        static UpgradeResult from (const juce::Result&, UpgradeFailureKind kindOnFailure);

        bool wasOk() const noexcept                     { return failure.kind == UpgradeFailureKind::none; }
        bool failed() const noexcept                    { return ! wasOk(); }
        const juce::String& getErrorMessage() const noexcept { return failure.text; }
        const UpgradeFailure& getFailure() const noexcept    { return failure; }
        juce::Result toResult() const;

    private:
        UpgradeResult() = default;
        UpgradeFailure failure;
    };
}
