#pragma once

#include "../session/EditorSession.h"

// Map files opened the way a desktop program opens its documents: named on the command line,
// handed over by a second start, or dropped onto the window. Each loads exactly as Load File
// loads it; a file that would replace a map with unsaved changes asks first.

// What opening asks of the user and tells them: the editor's boxes, or a test's answers.
class OpeningQuestions
{
public:
    virtual ~OpeningQuestions() = default;

    // "Unsaved Changes" (replaceQuestion): whether a map (a file's name, or a library map as
    // libraryMapName names it) may replace the map of the protocol, which has unsaved changes;
    // "Replace" is true, "Cancel" false.
    virtual bool replaceUnsavedMap (Protocol, const juce::String& replacement) = 0;

    // The "Load Mapping" warning with the failure's text.
    virtual void showLoadFailure (const juce::String& text) = 0;
};

struct OpenedMaps
{
    int loaded = 0;      // files that loaded
    int failed = 0;      // files that did not (each told)
    int cancelled = 0;   // files the user kept from replacing unsaved work

    // For each file that loaded with something filled in or changed, in order: its name and
    // what (loadAccountText), "hand.mapora: 86 controls missing from the file ...".
    juce::StringArray accounts;

    // The accounts as the status line shows them, one file a line; empty when there are none.
    juce::String report() const   { return accounts.joinIntoString ("\n"); }
};

// The files in order, each as Load File loads it (one step of the history each); the last one
// that loads leaves its protocol current.
OpenedMaps openMapFiles (EditorSession&, const juce::Array<juce::File>&, OpeningQuestions&);

// The map files a command line names, in order, as absolute files against `workingFolder`
// (arguments starting with "-" are options of the system's, and skipped).
juce::Array<juce::File> mapFilesOfArguments (const juce::StringArray& arguments, const juce::File& workingFolder);

// Whether a file's name makes it one to offer a drop to: "*.mapora", in any case.
bool looksLikeMapFile (const juce::String& path);

// The question before a file (its name) or a library map replaces a map with unsaved changes.
juce::String replaceQuestion (Protocol, const juce::String& replacement);
extern const char* const replaceButtonText;   // "Replace"
