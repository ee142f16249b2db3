/*
 * Words a library map's name and opening report, and loads its tree into the session once any
 * unsaved work may be replaced.
 */
#include "LibraryMapOpening.h"
#include "LoadAccountText.h"

juce::String libraryMapName (const tarvik::LibraryEntry& entry)
{
    return "\"" + entry.title + "\" from the map library";
}

juce::String libraryMapOpened (const tarvik::LibraryEntry& entry, const LoadAccount& account)
{
    const auto changed = loadAccountText (account);
    return "Opened " + libraryMapName (entry) + (changed.isEmpty() ? juce::String() : ": " + changed);
}

juce::Result openLibraryMap (EditorSession& session, const tarvik::LibraryMap& map, OpeningQuestions& questions)
{
    const auto& entry = map.entry;

    // Unsaved changes are tested first, so a map without them is replaced with no question; a
    // refusal returns before anything is loaded.
    if (session.hasUnsavedChanges (entry.protocol) && ! questions.replaceUnsavedMap (entry.protocol, libraryMapName (entry)))
        return juce::Result::fail ({});

    const auto loaded = session.loadMapTree (map.map, "Open " + libraryMapName (entry));

    if (loaded.failed())
        questions.showLoadFailure (loaded.getErrorMessage());

    return loaded;
}
