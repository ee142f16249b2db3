/*
 * Keeps a preview of the series in step with three number fields and ends the dialog with 1 or 0.
 * Each change of a field runs updatePreview, which stores the outcome, shows its text and enables
 * Fill only when it is ok. Fill and Return go through finish with 1, Cancel and Escape with 0.
 * Whoever ran the dialog reads the stored preview afterwards, so this component must outlive the
 * modal run.
 */
#include "FillSeriesComponent.h"

FillSeriesComponent::FillSeriesComponent (const OrvPlus& m, int selectedControl)
    : juce::Component ("FillSeriesComponent"), model (m), selected (selectedControl)
{
    const auto fields = seriesFieldsFor (model, selected);
    int order = 1;

    // One row of the table for each field; order runs through 1, 2 and 3 here and gives the
    // buttons 4 and 5, so Tab follows the layout.
    for (auto [label, field, text, value] : { std::tuple<juce::Label*, juce::TextEditor*, const char*, int> { &countLabel, &countField, "Count", fields.count },
                                              { &startLabel, &startField, "First number", fields.start },
                                              { &stepLabel, &stepField, "Step", fields.step } })
    {
        label->setText (text, juce::dontSendNotification);
        label->attachToComponent (field, true);
        field->setTitle (text);
        // Up to three digits and no sign: a field can hold 0 to 999 or be empty, and previewSeries
        // judges whether that will do.
        field->setInputRestrictions (3, "0123456789");
        field->setText (juce::String (value), juce::dontSendNotification);
        field->setSelectAllWhenFocused (true);
        field->setExplicitFocusOrder (order++);
        field->onTextChange = [this] { updatePreview(); };
        field->onReturnKey = [this] { finish (1); };
        field->onEscapeKey = [this] { finish (0); };
        addAndMakeVisible (*label);
        addAndMakeVisible (*field);
    }

    previewLine.setJustificationType (juce::Justification::centredLeft);
    previewLine.setMinimumHorizontalScale (0.8f);
    addAndMakeVisible (previewLine);

    fillButton.setButtonText ("Fill");
    cancelButton.setButtonText ("Cancel");
    fillButton.setExplicitFocusOrder (order++);
    cancelButton.setExplicitFocusOrder (order++);
    fillButton.onClick = [this] { finish (1); };
    cancelButton.onClick = [this] { finish (0); };
    addAndMakeVisible (fillButton);
    addAndMakeVisible (cancelButton);

    // Needs all three fields filled, so the first preview waits until here instead of running once
    // for each field.
    updatePreview();
    setSize (380, 170);
}

FillSeriesComponent::~FillSeriesComponent() = default;

void FillSeriesComponent::resized()
{
    int y = 12;

    for (auto* field : { &countField, &startField, &stepField })
    {
        field->setBounds (120, y, 60, 24);
        y += 30;
    }

    // After three rows of 30 from 12, y is 102: the line ends at 126, above the button strip,
    // which starts at 136 in a height of 170.
    previewLine.setBounds (12, y, getWidth() - 24, 24);

    auto strip = getLocalBounds().removeFromBottom (34).reduced (12, 5);
    cancelButton.setBounds (strip.removeFromRight (90));
    strip.removeFromRight (8);
    fillButton.setBounds (strip.removeFromRight (90));
}

void FillSeriesComponent::updatePreview()
{
    preview = previewSeries (model, selected, countField.getText(), startField.getText(), stepField.getText());
    previewLine.setText (preview.text, juce::dontSendNotification);
    // The normal colour is looked up on this component, not on the label, whose own colour may
    // still be the red of an earlier failure.
    previewLine.setColour (juce::Label::textColourId, preview.result.wasOk() ? findColour (juce::Label::textColourId)
                                                                             : juce::Colour (0xffb00000));
    fillButton.setEnabled (preview.result.wasOk());
}

void FillSeriesComponent::finish (int result)
{
    // Return in a field fills only a series that can be filled; it leaves the dialog open otherwise.
    // A field tells of its change asynchronously: the preview is read again from the fields.
    updatePreview();

    if (result == 1 && preview.result.failed())
        return;

    // In a DialogWindow it is the window that is modal, so the result must go to it; without one,
    // this component ends its own modal state.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (result);
    else
        exitModalState (result);
}
