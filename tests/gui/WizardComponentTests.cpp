// The wizard's component as built: texts, layout, colours, step state, busy, title rules, and
// the opening of a wizard.
#include "support/WizardHarness.h"
#include "firmware/wizard/ui/FirmwareUpgradeWizard.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    // Checks the wizard's component without running an upgrade: the tests set its step, busy
    // state, modes and keys directly and read back labels, buttons, progress and title. The step
    // is the last one completed, from -1 for none to 4 for the upload, and it drives both the
    // enabled buttons and the progress value. The modes live outside the component, in state
    // shared by the fixture's wizards, so a test may write them directly; the title shows such a
    // change only when it is next set. The last test opens a wizard through its dialog function to
    // see which modes survive.
    class WizardComponent : public WizardTest {};

    TEST_F (WizardComponent, StepTextsFollowTheOnlineFlagOfConstruction)
    {
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (0, true),
                   "Please connect your Tarvik device and click \"Connect\" button to create the connection.");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (1, true),
                   "Click \"Erase\" button to enter into \"Firmware upgrade mode\".");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (2, false),
                   "Click \"Activate\" button to activate the \"Firmware upgrade mode\".");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (3, true),
                   "Click \"Select Version\", the process will automatically search for the most up to date firmware "
                   "for your device at our website.");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (3, false),
                   "Download the latest firmware on \"" + makerWebAddress()
                       + "\", then click the \"Load File\" button to browse the firmware file.");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (4, false),
                   "Click \"Upgrade\" to start the file upload process.");
        // Only 0 to 4 are steps. Outside that range the button text says so, while the instruction
        // is simply empty.
        EXPECT_EQ (FirmwareUpgradeComponent::stepButtonText (5, true), "Invalid Step");
        EXPECT_EQ (FirmwareUpgradeComponent::stepButtonText (-1, true), "Invalid Step");
        EXPECT_EQ (FirmwareUpgradeComponent::stepInstruction (7, true), "");

        // Only the fourth text depends on the flag: an offline wizard loads a file where an online
        // one selects a version.
        const juce::StringArray offline { "Connect", "Erase", "Activate", "Load File", "Upgrade" };
        auto& w = makeWizard (false);

        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ (w.getStepButton (i).getButtonText(), offline[i]);
            EXPECT_EQ (w.getStepNumberLabel (i).getText(), "Step " + juce::String (i + 1));
            EXPECT_EQ (w.getStepLabel (i).getText(), "Step " + juce::String (i + 1) + ":");
            EXPECT_EQ (w.getInstructionLabel (i).getText(), FirmwareUpgradeComponent::stepInstruction (i, false));
            EXPECT_EQ (w.getStepNumberLabel (i).getJustificationType(), juce::Justification::centred);
            EXPECT_EQ (w.getInstructionLabel (i).getJustificationType(), juce::Justification::topLeft);
            // A scale of 1 stops JUCE from squeezing the letters to make a long instruction fit
            // its label.
            EXPECT_EQ (w.getInstructionLabel (i).getMinimumHorizontalScale(), 1.0f);
        }

        EXPECT_EQ (w.getNoteLabel().getText(), "Note:");
        EXPECT_EQ (w.getNoteTextLabel().getText(),
                   "If your connected Tarvik product model name does not appear on the pull-down menu, select "
                   "\"USB Audio Device\" as the MIDI In/Out device");
        EXPECT_EQ (w.getStatusLabel().getText(), "Upgrade Progress");
        EXPECT_FALSE (w.getCatalogue().isValid());
        // Only an online wizard starts with a catalogue tree; offline it stays invalid, as checked
        // just above.
        EXPECT_EQ (makeWizard (true).getCatalogue().getType().toString(), "firmwares");
    }

    TEST_F (WizardComponent, LayoutAndColours)
    {
        auto& w = makeWizard();
        EXPECT_EQ (w.getWidth(), 514);
        EXPECT_EQ (w.getHeight(), 464);
        EXPECT_EQ (w.getStatusLabel().getBounds(), juce::Rectangle<int> (0, 10, 514, 20));
        EXPECT_EQ (w.getProgressBar().getBounds(), juce::Rectangle<int> (40, 36, 434, 24));
        EXPECT_EQ (w.getProgressBar().findColour (juce::ProgressBar::foregroundColourId), juce::Colour (0xff87ceeb));

        // Gives 17. Five columns of 96 make 480, centred in the width of 514; the last button runs
        // from 17 + 384 = 401 to 491.
        const int x0 = 514 / 2 - 240;
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ (w.getStepNumberLabel (i).getBounds(), juce::Rectangle<int> (x0 + 96 * i, 66, 90, 20));
            EXPECT_EQ (w.getStepButton (i).getBounds(), juce::Rectangle<int> (x0 + 96 * i, 92, 90, 20));
        }

        // Rows: step 1, the note, steps 2 to 5.
        juce::Label* lefts[] = { &w.getStepLabel (0), &w.getNoteLabel(), &w.getStepLabel (1),
                                 &w.getStepLabel (2), &w.getStepLabel (3), &w.getStepLabel (4) };
        juce::Label* texts[] = { &w.getInstructionLabel (0), &w.getNoteTextLabel(), &w.getInstructionLabel (1),
                                 &w.getInstructionLabel (2), &w.getInstructionLabel (3), &w.getInstructionLabel (4) };

        for (int row = 0; row < 6; ++row)
        {
            // Rows start every 56 pixels, from 130 to 410. The last text is 50 high and ends at
            // 460, just inside the height of 464.
            const int y = 130 + row * 56;
            EXPECT_EQ (lefts[row]->getBounds(), juce::Rectangle<int> (x0, y, 70, 20)) << row;
            // The text column starts at 93 and is 514 - 87 - 20 = 407 wide, so it ends at 500.
            EXPECT_EQ (texts[row]->getBounds(), juce::Rectangle<int> (x0 + 76, y, 514 - (x0 + 70) - 20, 50)) << row;
        }

        // Goes through the children rather than the known labels, so a label added later without
        // an explicit black is caught too.
        for (auto* child : w.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::black) << label->getText();
            }
        }
    }

    TEST_F (WizardComponent, StepStateEnablesTheButtonsUpToTheNextStep)
    {
        auto& w = makeWizard();
        // One digit per button, 1 for enabled. Completed steps stay available and the next one
        // opens: step 1 gives three buttons, and from step 3 on all five are open. Step 5 lies
        // past the last step and disables everything.
        const std::pair<int, const char*> cases[] = {
            { -1, "10000" }, { 0, "11000" }, { 1, "11100" }, { 2, "11110" }, { 3, "11111" }, { 4, "11111" }, { 5, "00000" },
        };

        for (const auto& [step, buttons] : cases)
        {
            w.setStep (step);
            EXPECT_EQ (enabledButtons(), buttons) << step;
            // Each completed step is worth a fifth: step 2 gives 3 / 5 = 0.6.
            EXPECT_DOUBLE_EQ (w.getProgress(), step < 0 ? 0.0 : (step + 1) / 5.0) << step;
        }

        // Anything below -1 is held at -1, so "nothing done" has a single value.
        w.setStep (-7);
        EXPECT_EQ (w.getStep(), -1);

        w.setBusy (true);
        EXPECT_TRUE (wizards.modes.busy);
        EXPECT_EQ (enabledButtons(), "00000");
        w.setBusy (false);
        // Leaving the busy state enables all five buttons and does not go back to the pattern of
        // the step. The step is still -1 here, which gave "10000" above.
        EXPECT_EQ (enabledButtons(), "11111");

        // The upload fills the last fifth.
        w.setUploadProgress (50, 100);
        // Four steps make 0.8, and half of the upload adds half of the remaining 0.2.
        EXPECT_DOUBLE_EQ (w.getProgress(), 0.9);
    }

    TEST_F (WizardComponent, CompletedUpgradesAreCountedOnlyInAutomaticMode)
    {
        auto& w = makeWizard();
        w.setStep (4);
        EXPECT_EQ (wizards.modes.completedUpgrades, 0);
        wizards.modes.automatic = true;
        // The step is already 4, yet this call counts: the count follows each call with step 4 in
        // automatic mode, not a change of step. The earlier call, made before the mode was on, is
        // not added afterwards, and step 3 adds nothing.
        w.setStep (4);
        w.setStep (3);
        EXPECT_EQ (wizards.modes.completedUpgrades, 1);
    }

    TEST_F (WizardComponent, TitleRules)
    {
        auto& w = makeWizard();
        w.setTitleSuffix ("Zelvix");
        EXPECT_EQ (w.getTitleText(), "Firmware Upgrade: Zelvix");

        wizards.modes.allPorts = true;
        w.setTitleSuffix();
        EXPECT_EQ (w.getTitleText(), "Firmware Upgrade.");

        wizards.modes.repeat = true;
        wizards.modes.completedUpgrades = 3;
        // The repeat counter takes the place of the all-ports dot: both modes are on here, and no
        // dot is shown.
        w.setTitleSuffix ("(2)");
        EXPECT_EQ (w.getTitleText(), "Firmware Upgrade[3/20]: (2)");

        // The all-ports key names only the plain title.
        wizards.modes.repeat = false;
        wizards.modes.allPorts = false;
        // The key flips the mode and rewrites the title without a suffix, which is why "(2)" is
        // gone. Upper and lower case act alike, so the second press switches it off again.
        w.keyPressed (juce::KeyPress ('p'));
        EXPECT_EQ (w.getTitleText(), "Firmware Upgrade.");
        w.keyPressed (juce::KeyPress ('P'));
        EXPECT_FALSE (wizards.modes.allPorts);
        EXPECT_EQ (w.getTitleText(), "Firmware Upgrade");

        // The repeat key clears a stop request; Escape ends repeat mode.
        wizards.modes.stopRequested = true;
        w.keyPressed (juce::KeyPress ('r'));
        EXPECT_TRUE (wizards.modes.repeat);
        EXPECT_FALSE (wizards.modes.stopRequested);
        // Escape also raises the stop request, which a run already under way can look at; clearing
        // the repeat mode alone would not leave that mark.
        w.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_FALSE (wizards.modes.repeat);
        EXPECT_TRUE (wizards.modes.stopRequested);

        // A letter with Ctrl is no mode key.
        w.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        EXPECT_FALSE (wizards.modes.automatic);
        w.keyPressed (juce::KeyPress ('a'));
        EXPECT_TRUE (wizards.modes.automatic);
    }

    TEST_F (WizardComponent, OpeningResetsSomeModesAndCancelReturnsZero)
    {
        // Every mode starts away from its default, so that the checks at the end can tell a reset
        // value from one that was kept.
        wizards.modes.allPorts = true;
        wizards.modes.stopRequested = true;
        wizards.modes.completedUpgrades = 7;
        wizards.modes.automatic = true;
        wizards.modes.repeat = true;
        dialogs.confirmAnswer = false;

        // Declining the warning ends the call before any wizard or chooser is shown, and nothing
        // may stay modal behind it.
        EXPECT_EQ (runWizardDialogModal (wizards, ProductId (179), nullptr, true, true), 0);

        ASSERT_EQ (dialogs.confirmations.size(), 1);
        EXPECT_EQ (dialogs.confirmations[0], juce::String ("Firmware Upgrader about to start|") + wizardWarningText);
        EXPECT_TRUE (juce::String (wizardWarningText).startsWith ("\n* IMPORTANT WARNING! *\n\nFAILURE TO FOLLOW"));
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
        EXPECT_TRUE (dialogs.choosers.empty());

        // The reset happens even though the user declined. The all-ports mode, the stop request
        // and the count belong to one opening, while automatic and repeat carry over to the next.
        EXPECT_FALSE (wizards.modes.allPorts);
        EXPECT_FALSE (wizards.modes.stopRequested);
        EXPECT_EQ (wizards.modes.completedUpgrades, 0);
        EXPECT_TRUE (wizards.modes.automatic);
        EXPECT_TRUE (wizards.modes.repeat);
    }
}
