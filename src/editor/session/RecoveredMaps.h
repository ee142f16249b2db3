#pragma once

#include "EditorSession.h"

// When the program must end without asking the user (its window was destroyed from outside, so
// no box can be shown), the maps with unsaved changes are kept as ordinary mapping files in a
// folder beside the settings file, each loadable with Load File, and a note names them, so that
// the next start can tell the user where they are. The note is read once.
namespace recovery
{
    // The folder the kept maps and the note go to, inside the settings folder.
    juce::File folderIn (const juce::File& settingsFolder);

    // Writes each map with unsaved changes to "<map title>.mapora" in the folder (replacing an
    // earlier one of the same map) and notes them; the current map stays current. The files
    // written; none when nothing was unsaved.
    juce::Array<juce::File> keepUnsavedMaps (EditorSession&, const juce::File& settingsFolder);

    // The files the last such end kept, and the note gone; empty when there is no note.
    juce::StringArray takeNotice (const juce::File& settingsFolder);

    // The box shown at the next start: its title and text for the kept files.
    extern const char* const noticeTitle;   // "Unsaved Maps Recovered"
    juce::String noticeText (const juce::StringArray& keptFiles);
}
