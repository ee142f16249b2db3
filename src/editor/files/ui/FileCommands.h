#pragma once

#include "../../session/EditorSession.h"
#include "../../ui/PanelView.h"
#include "../LibraryMapOpening.h"
#include "../../commands/EditorCommands.h"

// The panel's file commands: Save File, Load File, map files opened from outside (the command
// line, a second start, a drop) and Export Picture. Every result reaches the user: a failed
// save or load shows the model's text in its box.
class FileCommands
{
public:
    FileCommands (EditorSession& s, PanelView& v) : session (s), view (v) {}

    // Save File, Load File and Export Picture, for the command table.
    CommandActions commandActions();

    void saveFile();
    void loadFile();

    // Each file loads as Load File loads it, after a question when it would replace unsaved
    // work; a file that does not load is told in the "Load Mapping" box.
    OpenedMaps openFiles (const juce::Array<juce::File>&);

    // "Export Picture…": the sheet of the current map as it is in memory, unsaved edits included,
    // headed with its file's name, saved as a PNG image where the user chooses. A write that
    // fails, or would replace a folder, a device or a map file, is told in its box.
    void exportPicture();

    // A map of the library, checked against its entry, opened as a file is: after the question
    // when it would replace unsaved work, as one step of the history; the status line names it.
    // True once it is open.
    bool openLibraryMap (const tarvik::LibraryMap&);

private:
    juce::File proposedPictureFile() const;
    juce::Array<juce::File> mapFiles() const;

    EditorSession& session;
    PanelView& view;
};
