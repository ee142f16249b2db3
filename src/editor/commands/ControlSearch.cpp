/*
 * Ranks the surface's controls against typed text. searchControls splits the text and each
 * control's title into lower-case words with wordsOf, has fit score the title, and sorts the hits
 * by that score. The titles come from controlTitle, so a change in their wording changes what can
 * be found.
 */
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
        // A typed 2 must not find 27, while "cha" may find "channel".
        return isNumber (typed) ? word == typed : word.startsWith (typed);
    }

    // How well the typed words fit a title, lower is better: twice the title's words they leave
    // over, plus one when they fit only out of order ("layer 2 channel 3" for "Channel 2, layer
    // 3"); -1 when one typed word begins no word of the title.
    int fit (const juce::StringArray& typed, const juce::StringArray& title)
    {
        bool inOrder = true;
        int next = 0;

        for (const auto& t : typed)
        {
            if (std::none_of (title.begin(), title.end(), [&t] (const juce::String& w) { return wordFits (t, w); }))
                return -1;

            // next only moves forward, so a word that occurs only before it runs the scan to the
            // end and marks the typed words as out of order.
            while (next < title.size() && ! wordFits (t, title[next]))
                ++next;

            inOrder = inOrder && next < title.size();
            ++next;
        }

        // Typing more words than the title has counts as none left over, not as a negative score.
        return 2 * juce::jmax (0, title.size() - typed.size()) + (inOrder ? 0 : 1);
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
        const auto left = fit (words, wordsOf (title));

        // A hit from fit scores 0 or more, so rank -1 puts the id match first. It is added even
        // when its title lacks the number, and only once.
        if (id == byId)
            ranked.push_back ({ { id, title }, -1 });
        else if (left >= 0)
            ranked.push_back ({ { id, title }, left });
    }

    // Ids were added in rising order, and a stable sort keeps that order among equal ranks.
    std::stable_sort (ranked.begin(), ranked.end(), [] (const Ranked& a, const Ranked& b) { return a.rank < b.rank; });

    std::vector<ControlMatch> matches;

    for (const auto& r : ranked)
        matches.push_back (r.match);

    return matches;
}
