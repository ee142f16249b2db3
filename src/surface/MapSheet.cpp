/*
 * Lays out a map as rows of groups of entries. plan is the single description of the layout:
 * sheetOf walks it and fills in each control's name, text and message, and controlsOnSheet walks
 * it for the ids alone, so the two cannot disagree on order. The texts come from mapdiff and
 * controlTitle, and Entry::line joins them for one printed line.
 */
#include "MapSheet.h"
#include "ControlTitles.h"
#include "MapDiff.h"

namespace mapsheet
{
namespace
{
    // The dot is spelled as UTF-8 bytes and read through CharPointer_UTF8, since juce::String does
    // not take a plain char literal as UTF-8.
    const juce::String separator (juce::CharPointer_UTF8 (" \xc2\xb7 "));   // " · "

    struct GroupPlan
    {
        juce::String title;
        std::vector<int> ids;
    };

    // Both ends are included; a last below first gives an empty list.
    std::vector<int> range (int first, int last)
    {
        std::vector<int> ids;

        for (int id = first; id <= last; ++id)
            ids.push_back (id);

        return ids;
    }

    std::vector<int> joined (std::vector<int> a, const std::vector<int>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // The device's own order: channel buttons in five layers; the knob banks with the knobs over
    // their pushes; the jog wheel, the fader, transport, side buttons and the rest.
    std::vector<std::vector<GroupPlan>> plan()
    {
        using namespace ControlIds;
        std::vector<GroupPlan> layers;

        // Ids count from 1, so layer 0 covers 1 to channelsPerLayer and layer 1 starts at the next
        // id.
        for (int layer = 0; layer < layerCount; ++layer)
            layers.push_back ({ "Layer " + juce::String (layer + 1),
                                range (layer * channelsPerLayer + 1, (layer + 1) * channelsPerLayer) });

        // An id left out here vanishes from the sheet, and one listed twice is shown twice.
        // Transport and the other buttons are joined from separate pieces because their ids are
        // not consecutive.
        return {
            layers,
            { { "Knobs, lower bank", joined (range (firstLowerKnob, lastLowerKnob), range (firstLowerKnobPush, lastLowerKnobPush)) },
              { "Knobs, upper bank", joined (range (firstUpperKnob, lastKnob), range (firstUpperKnobPush, lastUpperKnobPush)) },
              { "Main knob", { mainKnob, mainKnobPush } },
              { "Fader", { fader, faderTouch } } },
            { { "Jog wheel and keys", joined ({ jogWheel }, range (firstJogKey, lastJogKey)) },
              { "Transport", joined (range (45, 46), range (recordArm, 53)) },
              { "Side buttons", range (55, 60) },
              { "Other buttons", joined (range (41, 44), { 54, 61, enter }) } }
        };
    }

    juce::String titleAndKey (Protocol p)
    {
        return mapTitle (p) + " (" + toKey (p) + ")";
    }
}

juce::String Entry::line() const
{
    juce::StringArray parts { name };

    // A control without a text gets two parts, name and message, with no empty gap between
    // separators.
    if (text.trim().isNotEmpty())
        parts.add (text.trim());

    parts.add (message);
    return parts.joinIntoString (separator);
}

Sheet sheetOf (const OrvPlus& model, const juce::String& title)
{
    Sheet sheet;
    const auto protocol = model.getProtocol();
    sheet.title = title.isNotEmpty() ? title : mapTitle (protocol);
    sheet.subtitle = "Protocol: " + titleAndKey (protocol) + separator + "DAW reference: " + toKey (model.getDawMode());

    // Fetched once before the loops, because each call builds the whole stream.
    const auto records = mapdiff::sentRecords (model);

    for (const auto& rowPlan : plan())
    {
        Row row;

        for (const auto& groupPlan : rowPlan)
        {
            Group group { groupPlan.title, {} };

            // The record is found by id - 1 with no bounds check, so ids in the plan must be at
            // least 1 and have a record in the stream.
            for (auto id : groupPlan.ids)
                group.entries.push_back ({ id, controlTitle (id), mapdiff::editorText (model, id).trim(),
                                           mapdiff::messageText (records[(size_t) id - 1]) });

            row.groups.push_back (std::move (group));
        }

        sheet.rows.push_back (std::move (row));
    }

    return sheet;
}

std::vector<int> controlsOnSheet()
{
    std::vector<int> ids;

    for (const auto& row : plan())
        for (const auto& group : row)
            ids.insert (ids.end(), group.ids.begin(), group.ids.end());

    return ids;
}
}
