// The wizard's Connect and Activate steps against ports that are not what the step wants: a
// chooser cancelled, no device, a device no product is known by, a port that is not the upgrade
// port or will not open; the state, the buttons, the title and the boxes each leaves.
#include "support/WizardHarness.h"
#include "simulator/SimulatedUpgradeDevice.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    class WizardPortSteps : public WizardTest {};

    TEST_F (WizardPortSteps, CancellingTheConnectChooserLeavesEveryButtonEnabledAndTheTitleBare)
    {
        plugZelvix();
        makeWizard();
        dialogs.chooserAnswers.push_back (pressCancel);
        click (0);
        EXPECT_EQ (dialogs.choosers.at (0).result, 0);
        EXPECT_EQ (enabledButtons(), "11111");
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade");
        EXPECT_EQ (wizard->getStep(), -1);
    }

    TEST_F (WizardPortSteps, ANoDeviceSearchCountsItsWaitsInTheTitle)
    {
        makeWizard();
        juce::StringArray titles;
        dialogs.whileChooserOpen = [&] { titles.add (wizard->getTitleText()); };
        dialogs.chooserAnswers.push_back (pressCancel);
        click (0);
        EXPECT_EQ (titles, juce::StringArray ("Firmware Upgrade: (5)"));
        EXPECT_TRUE (dialogs.choosers.at (0).items.isEmpty());
    }

    TEST_F (WizardPortSteps, AnUnrecognisedDeviceAndOneAlreadyInUpgradeModeGetTheirTexts)
    {
        ports->addOutputPort ("Some Synth", [] (const juce::MidiMessage&) {});
        ports->addInputPort ("Some Synth");
        simulator::SimulatedUpgradeDevice inUpgradeMode (*ports, ProductId (179));
        makeWizard();

        dialogs.chooserAnswers.push_back (choose ("Some Synth"));
        click (0);
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrade"));
        click (0);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].title, "Firmware Upgrade");
        EXPECT_EQ (dialogs.boxes[0].text, "This device is not able to be upgraded by this software.");
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_EQ (dialogs.boxes[1].text, "It looks like your device is already in firmware upgrade mode. \n"
                                          "Please turn off and turn on the device and try again.");
        EXPECT_EQ (wizard->getStep(), -1);
        EXPECT_EQ (wizard->getProduct(), ProductId());
    }

    TEST_F (WizardPortSteps, AllPortsModeTakesAnUnknownDeviceForTheWizardsProduct)
    {
        ports->addOutputPort ("USB Audio Device", [] (const juce::MidiMessage&) {});
        ports->addInputPort ("USB Audio Device");
        makeWizard();
        wizard->keyPressed (juce::KeyPress ('p'));
        EXPECT_TRUE (wizards.modes.allPorts);
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade.");

        click (0);
        EXPECT_TRUE (dialogs.boxes.empty());
        EXPECT_EQ (wizard->getProduct(), ProductId (179));
        EXPECT_EQ (wizard->getTitleText(), "Firmware Upgrade.: Zelvix");
        EXPECT_EQ (wizard->getStep(), 0);
    }

    TEST_F (WizardPortSteps, AWrongPortAtActivateIsRefusedWithStep3)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);
        ports->addOutputPort ("Other MIDI", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Other MIDI"));
        click (2);

        // The chooser's OK does not take a port that is not an upgrade port.
        EXPECT_EQ (dialogs.choosers.at (1).result, 0);
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }

    TEST_F (WizardPortSteps, APortHoldingTheUpgradeTextButNotAsAWordGetsTheStep3Warning)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);

        // The chooser takes any name holding the text; the step wants it as a whole word.
        ports->addOutputPort ("Tarvik firmware upgrades", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrades"));
        click (2);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].text, "Warning: Cannot find target unit!");
        EXPECT_EQ (dialogs.boxes[1].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs.boxes[1].title, "Step 3");
        EXPECT_EQ (dialogs.boxes[1].text, "Please select the unit \"Tarvik firmware upgrade\"");
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }

    TEST_F (WizardPortSteps, AnUpgradePortThatWillNotOpenIsReported)
    {
        plugZelvix();
        makeWizard();
        click (0);
        click (1);

        // A second upgrade port with no input behind it: two ports hold the name, so the
        // chooser warns that it cannot tell its target, and the user picks the second one.
        ports->addOutputPort ("Tarvik firmware upgrade 2", [] (const juce::MidiMessage&) {});
        dialogs.chooserAnswers.push_back (choose ("Tarvik firmware upgrade 2"));
        click (2);

        ASSERT_EQ (dialogs.boxes.size(), 2u);
        EXPECT_EQ (dialogs.boxes[0].icon, juce::MessageBoxIconType::NoIcon);
        EXPECT_EQ (dialogs.boxes[0].title, "");
        EXPECT_EQ (dialogs.boxes[0].text, "Warning: Cannot find target unit!");
        EXPECT_EQ (dialogs.boxes[1].icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_EQ (dialogs.boxes[1].title, "Midi Device");
        EXPECT_EQ (dialogs.boxes[1].text, "Could not open the selected MIDI input device: Tarvik firmware upgrade 2");
        EXPECT_EQ (wizard->getStep(), 1);
        EXPECT_EQ (enabledButtons(), "11100");
    }
}
