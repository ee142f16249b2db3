#pragma once

#include <juce_core/juce_core.h>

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
