#pragma once

#include "FirmwareUpgradeComponent.h"
#include <memory>

namespace tarvik
{
    // The wizard's modal dialog window: titled "Firmware Upgrade", native title bar, not
    // resizable, Escape does not close it; it owns its FirmwareUpgradeComponent.
    //
    // Its close button does not end a running step: the steps wait in the message loop, and the
    // window used to be destroyed under a step that was still running (an upload above all), a
    // crash that left the device half-written with no word to the user. A close asked for
    // during a step now waits until the step has ended; the reset frame still goes out when
    // the component goes.
    class FirmwareUpgradeWindow : public juce::DialogWindow
    {
    public:
        FirmwareUpgradeWindow (std::unique_ptr<FirmwareUpgradeComponent>, juce::Component* centreAround);
        ~FirmwareUpgradeWindow() override;

        void closeButtonPressed() override;

        FirmwareUpgradeComponent& getWizard() noexcept   { return wizard; }

    private:
        void close();

        FirmwareUpgradeComponent& wizard;

        JUCE_DECLARE_NON_COPYABLE (FirmwareUpgradeWindow)
    };

    // The wizard's one entry point: resets the modes a wizard resets in `wizards` (what the
    // caller's wizards share), shows the opening warning when asked (Cancel returns 0 without a
    // wizard), then runs the wizard in its modal dialog centred around `centreAround` and
    // returns the dialog's modal result. The editor panel calls it with its wizards' session,
    // the Zelvix, itself, true and true.
    int runWizardDialogModal (WizardSession& wizards, ProductId product, juce::Component* centreAround,
                              bool showWarning, bool online);

    // The text of the opening warning.
    extern const char* const wizardWarningText;
}
