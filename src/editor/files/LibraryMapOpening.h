#pragma once

#include "MapOpening.h"
#include "../../library/LibraryMaps.h"

// A map from the library opened the way a file is opened: into the map of its protocol, as one
// step of the history, after the "Unsaved Changes" question when that map has unsaved work.

// How the questions and the status line name the map: "Title" from the map library.
juce::String libraryMapName (const tarvik::LibraryEntry&);

// What the status line says once it is open, with what the load filled in or changed
// (loadAccountText) after a colon when there is any.
juce::String libraryMapOpened (const tarvik::LibraryEntry&, const LoadAccount& = {});

// The map, already checked against its entry and read, opened; a failure to load is shown through
// the questions. The result: ok when the map is open; failed with an empty text when the user
// kept the map they had; failed with the reason otherwise.
juce::Result openLibraryMap (EditorSession&, const tarvik::LibraryMap&, OpeningQuestions&);
