/*
 * Builds, lays out and runs the wizard's panel of five steps. A click reaches buttonClicked, which
 * starts the matching step method; setStep then records the last completed step, moves the
 * progress bar and enables the buttons up to the next step. During the upload, setUploadProgress
 * moves the bar through its last part. Step and progress are read and written under one lock,
 * while the components are updated outside it. Steps wait by running the message loop, so a close
 * request can arrive in the middle of one and has to be deferred.
 */
#include "FirmwareUpgradeComponent.h"
#include "WizardDialogs.h"
#include "WizardModes.h"
#include "../FirmwareCatalogue.h"
#include "../../model/MessageLoopWait.h"

namespace tarvik
{
namespace
{
    const char* const noteText = "If your connected Tarvik product model name does not appear on the pull-down menu, "
                                 "select \"USB Audio Device\" as the MIDI In/Out device";
    const char* const title = "Firmware Upgrade";
    const juce::Colour progressColour { 0xff87ceeb };

    // One step's caption and the two halves of its instruction; stepInstruction puts the caption
    // between them, so the two cannot drift apart.
    struct StepText
    {
        const char* button;
        const char* leading;
        const char* trailing;
    };

    // The order is that of the step indices and has to match the chain in buttonClicked. Row 3
    // keeps the indices aligned, but its texts are not used: both text functions answer index 3
    // themselves, since its wording depends on the online mode.
    const StepText stepTexts[] = {
        { "Connect", "Please connect your Tarvik device and click \"", "\" button to create the connection." },
        { "Erase", "Click \"", "\" button to enter into \"Firmware upgrade mode\"." },
        { "Activate", "Click \"", "\" button to activate the \"Firmware upgrade mode\"." },
        { "Load File", "", "" },
        { "Upgrade", "Click \"", "\" to start the file upload process." },
    };
}

FirmwareUpgradeComponent::FirmwareUpgradeComponent (ProductId product, bool isOnline)
    : onlineAtConstruction (isOnline), online (isOnline),
      session (*this, product, WizardModes::timing),
      catalogue (isOnline ? juce::ValueTree (CatalogueIds::firmwares) : juce::ValueTree()),
      titleText (title)
{
    for (int i = 0; i < numSteps; ++i)
    {
        const auto number = "Step " + juce::String (i + 1);
        auto& numberLabel = stepNumberLabels[(size_t) i];
        numberLabel.setText (number, juce::dontSendNotification);
        numberLabel.setJustificationType (juce::Justification::centred);

        auto& stepLabel = stepLabels[(size_t) i];
        stepLabel.setText (number + ":", juce::dontSendNotification);
        stepLabel.setJustificationType (juce::Justification::topLeft);

        auto& instruction = instructionLabels[(size_t) i];
        instruction.setText (stepInstruction (i, online), juce::dontSendNotification);
        instruction.setJustificationType (juce::Justification::topLeft);
        // A scale of 1 forbids squeezing the letters together, so a long instruction wraps within
        // its bounds instead.
        instruction.setMinimumHorizontalScale (1.0f);

        auto& button = stepButtons[(size_t) i];
        button.setButtonText (stepButtonText (i, online));
        // All the buttons share this listener; buttonClicked tells them apart by address.
        button.addListener (this);

        addAndMakeVisible (numberLabel);
        addAndMakeVisible (stepLabel);
        addAndMakeVisible (instruction);
        addAndMakeVisible (button);
    }

    noteLabel.setText ("Note:", juce::dontSendNotification);
    noteLabel.setJustificationType (juce::Justification::topLeft);
    noteTextLabel.setText (noteText, juce::dontSendNotification);
    noteTextLabel.setJustificationType (juce::Justification::topLeft);
    statusLabel.setText ("Upgrade Progress", juce::dontSendNotification);
    statusLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noteLabel);
    addAndMakeVisible (noteTextLabel);
    addAndMakeVisible (statusLabel);

    progressBar.setPercentageDisplay (true);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, progressColour);

    // Light, so that the percentage stays readable on the part not yet filled.
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
    addAndMakeVisible (progressBar);

    // Only children already added are reached, so a label added below this loop would keep its
    // default text colour.
    for (auto* label : getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (label))
            l->setColour (juce::Label::textColourId, juce::Colours::black);

    // Without the focus, keyPressed would not receive Escape, F1 or the mode keys typed here.
    setWantsKeyboardFocus (true);
    // No step is completed yet, which leaves Connect as the only enabled button.
    setStep (-1);
    // Setting the size triggers resized, which does the layout.
    setSize (514, 464);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent()
{
    // No device may be left waiting in upgrade mode once the upgrader has gone.
    resetUpgradePorts (session.getTiming().portReset);

    for (auto& button : stepButtons)
        button.removeListener (this);
}

juce::String FirmwareUpgradeComponent::stepButtonText (int index, bool isOnline)
{
    if (index < 0 || index >= numSteps)
        return "Invalid Step";

    if (index == 3)
        return isOnline ? "Select Version" : "Load File";

    return stepTexts[index].button;
}

juce::String FirmwareUpgradeComponent::stepInstruction (int index, bool isOnline)
{
    if (index < 0 || index >= numSteps)
        return {};

    if (index == 3)
        return isOnline ? juce::String ("Click \"Select Version\", the process will automatically search for the most up to "
                                        "date firmware for your device at our website.")
                        : "Download the latest firmware on \"" + makerWebAddress()
                              + "\", then click the \"Load File\" button to browse the firmware file.";

    const auto& text = stepTexts[index];
    // stepButtonText returns a juce::String, which makes each + join text; two bare literals could
    // not be added. Index 1 gives: Click "Erase" button to enter into "Firmware upgrade mode".
    return text.leading + stepButtonText (index, isOnline) + text.trailing;
}

void FirmwareUpgradeComponent::paint (juce::Graphics& g)
{
    // Light, as the editor panel is: the labels' text is black.
    g.fillAll (juce::Colour (0xffeeeeee));
}

void FirmwareUpgradeComponent::resized()
{
    const int w = getWidth();
    statusLabel.setBounds (0, 10, w, 20);
    progressBar.setBounds (40, 36, w - 80, 24);

    constexpr int cellWidth = 90, cellHeight = 20, gap = 6;
    // Five cells of 90 and four gaps of 6 take 474 pixels, so starting 240 left of the middle
    // roughly centres them. At the width of 514, x0 is 17 and the last cell ends at 491.
    const int x0 = w / 2 - 240;
    const int numberY = progressBar.getBottom() + gap;
    const int buttonY = numberY + cellHeight + gap;

    for (int i = 0; i < numSteps; ++i)
    {
        const int x = x0 + i * (cellWidth + gap);
        stepNumberLabels[(size_t) i].setBounds (x, numberY, cellWidth, cellHeight);
        stepButtons[(size_t) i].setBounds (x, buttonY, cellWidth, cellHeight);
    }

    constexpr int leftWidth = 70, textHeight = 50, rightMargin = 20;
    // Top to bottom as shown: the note belongs to connecting, so it sits between steps 1 and 2.
    const std::pair<juce::Label*, juce::Label*> rows[] = {
        { &stepLabels[0], &instructionLabels[0] }, { &noteLabel, &noteTextLabel },
        { &stepLabels[1], &instructionLabels[1] }, { &stepLabels[2], &instructionLabels[2] },
        { &stepLabels[3], &instructionLabels[3] }, { &stepLabels[4], &instructionLabels[4] },
    };

    // The constructor's height of 464 just holds the rows: the bar ends at 60, the buttons start
    // at 92 and the rows at 130. Six rows, 56 apart, put the last one at 410 to 460. A further row
    // or a taller text needs a taller component.
    int y = buttonY + cellHeight + 18;

    for (const auto& [left, text] : rows)
    {
        left->setBounds (x0, y, leftWidth, cellHeight);
        text->setBounds (x0 + leftWidth + gap, y, w - (x0 + leftWidth) - rightMargin, textHeight);
        y += textHeight + gap;
    }
}

void FirmwareUpgradeComponent::setStatusText (const juce::String& text)
{
    statusLabel.setText (text, juce::dontSendNotification);
}

void FirmwareUpgradeComponent::setUploadProgress (juce::uint32 done, juce::uint32 total)
{
    // The upload is the last fifth of the wizard's way.
    const juce::ScopedLock sl (lock);
    // A total of zero counts as nothing done, which avoids a division by zero. For example, 50 of
    // 200 bytes gives 0.8 + 0.2 * 0.25 = 0.85.
    progress = 0.8 + 0.2 * (total == 0 ? 0.0 : (double) done / (double) total);
}

void FirmwareUpgradeComponent::setStep (int n)
{
    // A copy taken under the lock, so that the buttons are updated after the lock has been
    // released.
    int index;

    {
        const juce::ScopedLock sl (lock);

        // A negative number starts the wizard over: nothing completed and an empty bar.
        if (n < 0)
        {
            stepIndex = -1;
            progress = 0.0;
        }
        else
        {
            // Steps count from 0, hence the + 1, and the cast keeps the division from being an
            // integer one. Completing step 3 gives 4 / 5 = 0.8, just where setUploadProgress
            // starts; step 4 gives 1.0.
            progress = (n + 1) / (double) numSteps;
            stepIndex = n;

            // Only completing the last step in automatic mode counts as a finished upgrade.
            if (WizardModes::automatic && n == numSteps - 1)
                ++WizardModes::completedUpgrades;
        }

        index = stepIndex;
    }

    for (int i = 0; i < numSteps; ++i)
    {
        // Completed steps stay enabled so that they can be repeated, and the next one joins them:
        // index 1 enables buttons 0 to 2. At index 4 the limit lies past the last button, so all
        // five are enabled.
        const bool enabled = index == -1 ? i == 0 : (index <= numSteps - 1 && i <= index + 1);
        stepButtons[(size_t) i].setEnabled (enabled);
    }
}

int FirmwareUpgradeComponent::getStep() const
{
    const juce::ScopedLock sl (lock);
    return stepIndex;
}

double FirmwareUpgradeComponent::getProgress() const
{
    const juce::ScopedLock sl (lock);
    return progress;
}

void FirmwareUpgradeComponent::setBusy (bool b)
{
    WizardModes::busy = b;
    setButtonsEnabled (0, numSteps - 1, ! b);
}

// Both ends are included and have to be valid step indices.
void FirmwareUpgradeComponent::setButtonsEnabled (int first, int last, bool enabled)
{
    for (int i = first; i <= last; ++i)
        stepButtons[(size_t) i].setEnabled (enabled);
}

void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    if (button == &stepButtons[0])
        connect();
    else if (button == &stepButtons[1])
        erase();
    else if (button == &stepButtons[2])
        activate();
    else if (button == &stepButtons[3])
        obtainFirmware();
    else if (button == &stepButtons[4])
        upgrade();
}

void FirmwareUpgradeComponent::requestClose()
{
    // Recorded first, because a running step is not interrupted: StepScope's destructor calls
    // onCloseAllowed when the outermost step ends. With no step running the call happens here, and
    // it stays last because the callback may destroy this component.
    closeRequested = true;

    if (! isStepRunning() && onCloseAllowed != nullptr)
        onCloseAllowed();
}

void FirmwareUpgradeComponent::wait (int milliseconds)
{
    // Clicks, keys and close requests are still handled during the wait, so state may have changed
    // when it returns.
    messageloop::runFor (milliseconds);
}

bool FirmwareUpgradeComponent::continuesAutomatically() const
{
    // A close request ends the automatic chain even though the mode flag stays on; otherwise the
    // next step would start and hold up the close.
    return WizardModes::automatic && ! closeRequested;
}

void FirmwareUpgradeComponent::showBox (juce::MessageBoxIconType icon, const juce::String& boxTitle,
                                        const juce::String& text)
{
    wizardDialogs().showMessage (icon, boxTitle, text);
}
}
