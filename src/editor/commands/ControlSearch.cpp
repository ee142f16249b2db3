#include "ControlSearch.h"
#include "../../model/Controls.h"
#include "../../surface/ControlTitles.h"
#include <algorithm>

namespace
{
    juce::StringArray wordsOf (const juce::String& text)
    {
        juce::StringArray words;
        words.addTokens (text.toLowerCase().replaceCharacters (",.;:-/()", "        "), " ", "");
        words.removeEmptyStrings();
        return words;
    }

    bool isNumber (const juce::String& word)   { return word.containsOnly ("0123456789"); }

    bool wordFits (const juce::String& typed, const juce::String& word)
    {
        return isNumber (typed) ? word == typed : word.startsWith (typed);
    }

    // How many of the title's words the typed words leave over; -1 when one typed word begins none.
    int wordsLeftOver (const juce::StringArray& typed, const juce::StringArray& title)
    {
        for (const auto& t : typed)
            if (std::none_of (title.begin(), title.end(), [&t] (const juce::String& w) { return wordFits (t, w); }))
                return -1;

        return juce::jmax (0, title.size() - typed.size());
    }
}

std::vector<ControlMatch> searchControls (const juce::String& typed)
{
    const auto words = wordsOf (typed);

    if (words.isEmpty())
        return {};

    struct Ranked { ControlMatch match; int rank; };
    std::vector<Ranked> ranked;
    const int byId = words.size() == 1 && isNumber (words[0]) ? words[0].getIntValue() : 0;

    for (int id = 1; id <= controlCount; ++id)
    {
        const auto title = controlTitle (id);
        const auto left = wordsLeftOver (words, wordsOf (title));

        if (id == byId)
            ranked.push_back ({ { id, title }, -1 });
        else if (left >= 0)
            ranked.push_back ({ { id, title }, left });
    }

    std::stable_sort (ranked.begin(), ranked.end(), [] (const Ranked& a, const Ranked& b) { return a.rank < b.rank; });

    std::vector<ControlMatch> matches;

    for (const auto& r : ranked)
        matches.push_back (r.match);

    return matches;
}
