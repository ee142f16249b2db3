#include "FirmwareUpgradeWizard.h"
#include "WizardDialogs.h"

namespace tarvik
{
const char* const wizardWarningText = "\n* IMPORTANT WARNING! *\n\n"
                                      "FAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
                                      "- Connect ONLY the device you want to update\n"
                                      "- Make sure the power supply is connected (if any)\n"
                                      "- Connect device directly to computer (no hub)\n"
                                      "- Do not touch device during firmware update";

namespace
{
    const juce::Colour wizardBackground { 0xffeeeeee };
}

FirmwareUpgradeWindow::FirmwareUpgradeWindow (std::unique_ptr<FirmwareUpgradeComponent> content,
                                              juce::Component* centreAround)
    : juce::DialogWindow (WizardFlow::plainTitle, wizardBackground, false, true),
      wizard (*content)
{
    wizard.getSteps().onCloseAllowed = [this] { close(); };
    const int width = wizard.getWidth(), height = wizard.getHeight();
    setContentOwned (content.release(), true);
    centreAroundComponent (centreAround, getWidth(), getHeight());
    setResizable (false, false);
    setUsingNativeTitleBar (true);

    // Without a window manager the native title bar's room is still added; this gives the
    // window the content's size.
    setContentComponentSize (width, height);
}

FirmwareUpgradeWindow::~FirmwareUpgradeWindow()
{
    wizard.getSteps().onCloseAllowed = nullptr;
}

void FirmwareUpgradeWindow::closeButtonPressed()
{
    wizard.requestClose();
}

void FirmwareUpgradeWindow::close()
{
    if (isCurrentlyModal (false))
        exitModalState (0);
    else
        setVisible (false);
}

int runWizardDialogModal (WizardSession& wizards, ProductId product, juce::Component* centreAround,
                          bool showWarning, bool online)
{
    wizards.startWizard();

    if (showWarning && ! wizardDialogs().confirm ("Firmware Upgrader about to start", wizardWarningText))
        return 0;

    auto* window = new FirmwareUpgradeWindow (std::make_unique<FirmwareUpgradeComponent> (wizards, product, online), centreAround);
    window->setVisible (true);
    window->enterModalState (true, nullptr, true);

    // The wizard hears the keys (its hidden ones, Escape, F1) from the start.
    window->getWizard().grabKeyboardFocus();
    return window->runModalLoop();
}
}
