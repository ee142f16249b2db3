#pragma once

#include "../SeriesRequest.h"
#include "../../ui/CommandButton.h"

// The content of the "Fill Series" dialog: the count, the first number and the step of a series
// from the selected control, with a line saying what it would fill (or why it cannot). The dialog
// ends with 1 (Fill, or Return in a field) only for a series that can be filled, and with 0
// (Cancel, Escape, the close button) otherwise; the panel then reads the preview.
class FillSeriesComponent : public juce::Component
{
public:
    FillSeriesComponent (const OrvPlus&, int selectedControl);
    ~FillSeriesComponent() override;

    void resized() override;

    // What the fields as they stand would fill.
    const SeriesPreview& getPreview() const   { return preview; }

    juce::TextEditor& getCountField()   { return countField; }
    juce::TextEditor& getStartField()   { return startField; }
    juce::TextEditor& getStepField()    { return stepField; }
    juce::Label& getPreviewLine()       { return previewLine; }
    juce::Button& getFillButton()       { return fillButton; }
    juce::Button& getCancelButton()     { return cancelButton; }

    static constexpr const char* dialogTitle = "Fill Series";

private:
    void updatePreview();
    void finish (int result);

    const OrvPlus& model;
    int selected;
    SeriesPreview preview;
    juce::Label countLabel, startLabel, stepLabel, previewLine;
    juce::TextEditor countField, startField, stepField;
    CommandButton fillButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FillSeriesComponent)
};
