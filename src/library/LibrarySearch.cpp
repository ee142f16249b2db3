/*
 * Flattens the entries of all sources into one list of rows, each carrying a lower-case text to
 * match, then narrows that list to the rows a typed search keeps. Both results refer to their
 * input by index, so they hold only until the sources or the rows change, and have to be rebuilt
 * in that order.
 */
#include "LibrarySearch.h"

namespace tarvik
{
    namespace
    {
        // Title, id, the protocol by key and by name, the description, the uses, the author,
        // the version and the source: whatever a user may remember a map by.
        juce::String searchTextOf (const LibrarySource& source, const LibraryEntry& entry)
        {
            return juce::StringArray { entry.title, entry.id, toKey (entry.protocol), displayName (entry.protocol),
                                       entry.description, entry.uses, entry.author, entry.version,
                                       source.name(), source.trustText() }
                .joinIntoString (" ").toLowerCase();
        }
    }

    std::vector<LibraryRow> libraryRows (const std::vector<LibrarySource>& sources)
    {
        std::vector<LibraryRow> rows;

        for (int s = 0; s < (int) sources.size(); ++s)
            for (int e = 0; e < (int) sources[(size_t) s].entries.size(); ++e)
                rows.push_back ({ s, e, searchTextOf (sources[(size_t) s], sources[(size_t) s].entries[(size_t) e]) });

        return rows;
    }

    std::vector<int> filterLibraryRows (const std::vector<LibraryRow>& rows, const juce::String& search)
    {
        const auto words = juce::StringArray::fromTokens (search.toLowerCase(), " \t", {});
        std::vector<int> kept;

        for (int i = 0; i < (int) rows.size(); ++i)
        {
            // Words are looked for as parts of the text, so "built" finds "built-in", and two
            // words may match in different fields of the entry.
            const auto& text = rows[(size_t) i].searchText;
            bool matches = true;

            // Two blanks in a row yield an empty word, which is skipped so that it has no say in
            // the match.
            for (const auto& word : words)
                if (word.isNotEmpty() && ! text.contains (word))
                {
                    matches = false;
                    break;
                }

            if (matches)
                kept.push_back (i);
        }

        return kept;
    }
}
