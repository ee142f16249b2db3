#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// Which file a name typed in the "Save Mapping" chooser saves to. A chooser hands back whatever
// was typed, and a map saved as "q" is never offered again by Load File, whose chooser shows
// "*.mapora" files only: a name without an extension of its own gets ".mapora". An extension
// the user typed ("q.txt") is kept: that is a choice, not a slip.
struct MappingFileTarget
{
    juce::File file;                                // where the map goes, when `problem` is ok
    juce::Result problem = juce::Result::ok();      // the text to show when the name names no file
    bool replacesAFile = false;                     // something is there already: ask first
};

MappingFileTarget mappingFileToSave (const juce::File& typed);

// The same rule for "Export Picture": a name without an extension gets ".png".
MappingFileTarget pictureFileToSave (const juce::File& typed);

// ".mapora": the extension of mapping files, which Load File's chooser shows, a drop onto the
// window takes, Save File gives a bare name and recovered maps are written with.
extern const char* const mappingFileExtension;

// The failure for a name that is empty or only blanks: such a file is all but invisible in a
// folder listing, so none is made.
extern const char* const blankMappingFileName;
extern const char* const blankPictureFileName;

// What choosing the file a map is saved to asks of the user: the editor's dialogs answer it, for
// Save File and for the map library's Save As alike.
class SaveFileQuestions
{
public:
    virtual ~SaveFileQuestions() = default;

    // A file chosen in the save chooser titled `title`, opened on `initial`; nothing when cancelled.
    virtual std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& initial) = 0;
    // Whether the existing file may be replaced.
    virtual bool confirmOverwrite (const juce::File&) = 0;
    // A warning box that the caller does not wait for.
    virtual void showWarning (const juce::String& title, const juce::String& message) = 0;
};

// The file to save a map to, as the user chose it in the chooser titled `title` opened on
// `initial`, named as mappingFileToSave names it. A name that names no file is refused in a
// warning titled `warningTitle`, and a file already there is replaced only once the user agrees.
// Nothing when the user cancelled or was refused.
std::optional<juce::File> askMappingFileToSave (SaveFileQuestions&, const juce::String& title, const juce::File& initial,
                                                const juce::String& warningTitle);
