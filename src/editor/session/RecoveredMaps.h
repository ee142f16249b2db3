#pragma once

#include "EditorSession.h"

// When the program must end without asking the user (its window was destroyed from outside, so
// no box can be shown), the maps with unsaved changes are kept as ordinary mapping files in a
// folder beside the settings file, each loadable with Load File, and a note names them, so that
// the next start can tell the user where they are. Each note is read once.
namespace recovery
{
    // A folder kept maps may go to. One that must be private (a fallback in the user's data or
    // temporary folder) is made so, and its notes are believed only while it is.
    struct Place
    {
        juce::File folder;
        bool mustBePrivate = false;
    };

    // The folder the kept maps and the note go to, inside the settings folder.
    juce::File folderIn (const juce::File& settingsFolder);

    // Where kept maps go, first choice first: the folder in the settings folder (none when that
    // is invalid), then "Recovered" in the user's private data folder, then in a private folder
    // of the user's in the temporary folder.
    juce::Array<Place> placesFor (const juce::File& settingsFolder);

    // Writes each map with unsaved changes to "<map title>.mapora" in the first place that takes
    // it, "<map title> 2.mapora" and so on when that name is taken (a file there is never
    // replaced, even by another editor ending at the same moment), and notes them all; the current
    // map stays current. The files written; none when nothing was unsaved.
    juce::Array<juce::File> keepUnsavedMaps (EditorSession&, const juce::Array<Place>&);
    juce::Array<juce::File> keepUnsavedMaps (EditorSession&, const juce::File& settingsFolder);

    // The files every earlier such end kept, from the notes of every place, oldest first; the
    // notes are gone afterwards. Empty when there was no note.
    juce::StringArray takeNotice (const juce::Array<Place>&);
    juce::StringArray takeNotice (const juce::File& settingsFolder);

    // The box shown at the next start: its title and text for the kept files.
    extern const char* const noticeTitle;   // "Unsaved Maps Recovered"
    juce::String noticeText (const juce::StringArray& keptFiles);
}
