#include "ControlList.h"
#include "CommandArguments.h"
#include "model/Controls.h"

namespace mapora
{
namespace
{
    std::optional<int> controlId (const juce::String& text)
    {
        const auto id = wholeNumber (text);
        return id && isControlId (*id) ? id : std::nullopt;
    }

    // One part of the list, an id or a range, appended to `ids`; false when malformed.
    bool addPart (const juce::String& part, std::vector<int>& ids)
    {
        const auto dash = part.indexOfChar ('-');

        if (dash < 0)
        {
            const auto id = controlId (part);

            if (id)
                ids.push_back (*id);

            return id.has_value();
        }

        const auto first = controlId (part.substring (0, dash));
        const auto last = controlId (part.substring (dash + 1));   // a second dash makes it no number

        if (! first || ! last || *first > *last)
            return false;

        for (int id = *first; id <= *last; ++id)
            ids.push_back (id);

        return true;
    }
}

std::optional<std::vector<int>> controlList (const juce::String& text)
{
    std::vector<int> ids;
    juce::StringArray parts;
    // Kept as typed: no trimming, and empty parts stay to be refused.
    parts.addTokens (text, ",", {});

    if (text.isEmpty())
        return std::nullopt;

    for (const auto& part : parts)
        if (! addPart (part, ids))
            return std::nullopt;

    return ids;
}
}
