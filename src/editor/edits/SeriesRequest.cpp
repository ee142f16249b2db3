/*
 * Turns the three typed fields into a series that can be filled, or into the reason why not. The
 * texts are parsed first, then the numbers are checked against the model, and the preview's text
 * is either the series in words or the first error found.
 */
#include "SeriesRequest.h"
#include "../../model/Typography.h"
#include "../session/ControlGroups.h"
#include <optional>

namespace
{
    // A whole number from `lowest` to `highest` typed in a field, or nothing.
    std::optional<int> fieldNumber (const juce::String& typed, int lowest, int highest)
    {
        const auto text = typed.trim();

        // Four digits at most keep the conversion far from overflow. Signs are refused too: "0012"
        // gives 12, while "00012" and "-1" give nothing.
        if (text.isEmpty() || text.length() > 4 || ! text.containsOnly ("0123456789"))
            return std::nullopt;

        const auto value = text.getIntValue();
        return value >= lowest && value <= highest ? std::optional<int> (value) : std::nullopt;
    }

    juce::String range (int lowest, int highest)
    {
        return juce::String (lowest) + enDash + juce::String (highest);
    }
}

SeriesFields seriesFieldsFor (const OrvPlus& model, int selected)
{
    SeriesFields fields;
    // A control without a group still starts with a count of 1, though previewSeries() refuses it.
    fields.count = juce::jmax (1, (int) seriesFrom (selected).size());
    fields.start = copyAssignment (model, selected).items[2].value_or (0);
    return fields;
}

SeriesPreview previewSeries (const OrvPlus& model, int selected, const juce::String& countText,
                             const juce::String& startText, const juce::String& stepText)
{
    SeriesPreview preview;
    const auto group = seriesFrom (selected);
    const auto most = (int) group.size();
    const auto count = fieldNumber (countText, 1, most);
    const auto start = fieldNumber (startText, 0, highestSeriesNumber);
    const auto step = fieldNumber (stepText, 1, highestSeriesNumber);

    // Returns the preview with its controls still empty and its start and step at their defaults.
    auto refuse = [&preview] (const juce::String& why)
    {
        preview.result = juce::Result::fail ("Fill series: " + why);
        preview.text = preview.result.getErrorMessage();
        return preview;
    };

    // Must come before the count's test: with an empty group no count is valid, and that message
    // would offer the range 1–0.
    if (most == 0)
        return refuse ("this control belongs to no group of controls");
    if (! count)
        return refuse ("the count must be a number from " + range (1, most));
    if (! start)
        return refuse ("the first number must be a number from " + range (0, highestSeriesNumber));
    if (! step)
        return refuse ("the step must be a number from " + range (1, highestSeriesNumber));

    // The count is at most the group's size, so the end iterator stays inside it: 3 of a group of
    // 8 takes the first three.
    preview.controls.assign (group.begin(), group.begin() + *count);
    preview.start = *start;
    preview.step = *step;
    // The controls and numbers are already filled in even if this check fails, so callers must
    // look at the result first.
    preview.result = checkSeries (model, preview.controls, *start, *step);
    preview.text = preview.result.wasOk() ? seriesText (model, preview.controls, *start, *step)
                                          : preview.result.getErrorMessage();
    return preview;
}
