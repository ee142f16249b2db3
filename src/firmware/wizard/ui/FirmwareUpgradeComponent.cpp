#include "FirmwareUpgradeComponent.h"

namespace tarvik
{
namespace
{
    const char* const noteText = "If your connected Tarvik product model name does not appear on the pull-down menu, "
                                 "select \"USB Audio Device\" as the MIDI In/Out device";
    const juce::Colour progressColour { 0xff87ceeb };

    struct StepText
    {
        const char* button;
        const char* leading;
        const char* trailing;
    };

    const StepText stepTexts[] = {
        { "Connect", "Please connect your Tarvik device and click \"", "\" button to create the connection." },
        { "Erase", "Click \"", "\" button to enter into \"Firmware upgrade mode\"." },
        { "Activate", "Click \"", "\" button to activate the \"Firmware upgrade mode\"." },
        { "Load File", "", "" },
        { "Upgrade", "Click \"", "\" to start the file upload process." },
    };
}

FirmwareUpgradeComponent::FirmwareUpgradeComponent (WizardSession& wizards, ProductId product, bool isOnline)
    : titleText (WizardFlow::plainTitle),
      steps (wizards, *this, product, isOnline)
{
    for (int i = 0; i < numSteps; ++i)
        addStep (i, isOnline);

    noteLabel.setText ("Note:", juce::dontSendNotification);
    noteLabel.setJustificationType (juce::Justification::topLeft);
    noteTextLabel.setText (noteText, juce::dontSendNotification);
    noteTextLabel.setJustificationType (juce::Justification::topLeft);
    statusLabel.setText ("Upgrade Progress", juce::dontSendNotification);
    statusLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noteLabel);
    addAndMakeVisible (noteTextLabel);
    addAndMakeVisible (statusLabel);
    imageLabel.setJustificationType (juce::Justification::centredLeft);
    imageLabel.setMinimumHorizontalScale (0.7f);
    addAndMakeVisible (imageLabel);

    progressBar.setPercentageDisplay (true);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, progressColour);

    // Light, so that the percentage stays readable on the part not yet filled.
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
    addAndMakeVisible (progressBar);

    for (auto* label : getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (label))
            l->setColour (juce::Label::textColourId, juce::Colours::black);

    setWantsKeyboardFocus (true);
    showStepState();
    setSize (514, 464);
}

void FirmwareUpgradeComponent::addStep (int i, bool isOnline)
{
    const auto number = "Step " + juce::String (i + 1);
    auto& numberLabel = stepNumberLabels[(size_t) i];
    numberLabel.setText (number, juce::dontSendNotification);
    numberLabel.setJustificationType (juce::Justification::centred);

    auto& stepLabel = stepLabels[(size_t) i];
    stepLabel.setText (number + ":", juce::dontSendNotification);
    stepLabel.setJustificationType (juce::Justification::topLeft);

    auto& instruction = instructionLabels[(size_t) i];
    instruction.setText (stepInstruction (i, isOnline), juce::dontSendNotification);
    instruction.setJustificationType (juce::Justification::topLeft);
    instruction.setMinimumHorizontalScale (1.0f);

    auto& button = stepButtons[(size_t) i];
    button.setButtonText (stepButtonText (i, isOnline));
    button.addListener (this);

    addAndMakeVisible (numberLabel);
    addAndMakeVisible (stepLabel);
    addAndMakeVisible (instruction);
    addAndMakeVisible (button);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent()
{
    for (auto& button : stepButtons)
        button.removeListener (this);
}

juce::String FirmwareUpgradeComponent::stepButtonText (int index, bool isOnline)
{
    if (index < 0 || index >= numSteps)
        return "Invalid Step";

    if (index == (int) WizardStep::obtainFirmware)
        return isOnline ? "Select Version" : "Load File";

    return stepTexts[index].button;
}

juce::String FirmwareUpgradeComponent::stepInstruction (int index, bool isOnline)
{
    if (index < 0 || index >= numSteps)
        return {};

    if (index == (int) WizardStep::obtainFirmware)
        return isOnline ? juce::String ("Click \"Select Version\", the process will automatically search for the most up to "
                                        "date firmware for your device at our website.")
                        : "Download the latest firmware on \"" + makerWebAddress()
                              + "\", then click the \"Load File\" button to browse the firmware file.";

    const auto& text = stepTexts[index];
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
    const std::pair<juce::Label*, juce::Label*> rows[] = {
        { &stepLabels[0], &instructionLabels[0] }, { &noteLabel, &noteTextLabel },
        { &stepLabels[1], &instructionLabels[1] }, { &stepLabels[2], &instructionLabels[2] },
        { &stepLabels[3], &instructionLabels[3] }, { &stepLabels[4], &instructionLabels[4] },
    };

    int y = buttonY + cellHeight + 18;

    for (const auto& [left, text] : rows)
    {
        left->setBounds (x0, y, leftWidth, cellHeight);
        text->setBounds (x0 + leftWidth + gap, y, w - (x0 + leftWidth) - rightMargin, textHeight);
        y += textHeight + gap;
    }

    // The fifth step's instruction takes one line of its row; the image line sits in the row's
    // lower half, within the wizard's fixed height.
    constexpr int imageLineHeight = 20;
    imageLabel.setBounds (x0, getHeight() - imageLineHeight - 6, w - x0 - rightMargin, imageLineHeight);
}

void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < numSteps; ++i)
        if (button == &stepButtons[(size_t) i])
            steps.run ((WizardStep) i);
}
}
