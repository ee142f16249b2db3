#pragma once

#include "../session/ControlEdits.h"

// The Fill series dialog's rule: the fields it starts with for a control, and what the fields as
// typed would do. The dialog shows the preview's text and fills only a series that can be filled.

struct SeriesFields
{
    int count = 1;   // the selected control and the rest of its group, at most
    int start = 0;   // the selected control's number
    int step = 1;
};

struct SeriesPreview
{
    juce::Result result = juce::Result::ok();   // whether the series can be filled
    juce::String text;                          // "Channel 1–8, layer 2: Note 36–43, channel 1", or why not
    std::vector<int> controls;                  // the first `count` controls of the group
    int start = 0, step = 1;
};

// The fields for a series from control `selected` of the current map.
SeriesFields seriesFieldsFor (const OrvPlus&, int selected);

// What the fields' texts would fill, from control `selected` on.
SeriesPreview previewSeries (const OrvPlus&, int selected, const juce::String& count, const juce::String& start,
                             const juce::String& step);
