#pragma once

#include "EditorSession.h"

// What the status line in the command row tells: the chosen output port (or that none is chosen,
// or that it has gone from the port list), whether the current map has unsaved changes, and
// whether the device holds it as last sent.
struct EditorStatus
{
    juce::String portLine;      // "Port: NAME", "No port chosen", "Port gone: NAME"
    juce::String stateLine;     // "Unsaved, not sent", "Saved, sent", ...
    juce::String fileName;      // of the file the map was last loaded from or saved to; empty for none
    juce::String description;   // the same in full sentences, for the tooltip and screen readers
    bool portGone = false;
    bool unsaved = false;
    bool sent = false;
};

// The status for the given list of output port names.
EditorStatus editorStatus (const EditorSession&, const juce::StringArray& outputPortNames);

// The status with the port layer's present list of output ports.
EditorStatus currentEditorStatus (const EditorSession&);


// The quit box's text for the maps with unsaved changes; its title and buttons.
juce::String quitQuestion (const juce::Array<Protocol>& unsavedMaps);
extern const char* const quitBoxTitle;      // "Unsaved Changes"
extern const char* const quitButtonText;    // "Quit"
extern const char* const cancelButtonText;  // "Cancel"
