#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// A settings file the program cannot read is never read, nor written over: it is kept aside
// under a name of its own beside it, so that whatever it holds stays for the user, and the
// program starts from its defaults and says where the file went.
namespace settingsfile
{
    struct Unread
    {
        juce::File file;     // where the settings file was
        juce::File keptAs;   // where it is now; an invalid file when it could not be moved and
                             // was left in its place, unread
    };

    // Moves the file to "<its name>.unreadable-<yyyymmdd-hhmmss>" beside it (taken from `now`),
    // or that name with "-2", "-3"... when another file has it: never over another file. The new
    // name; an invalid file when the file could not be moved.
    juce::File keepAside (const juce::File&, juce::Time now);

    // The box the editor shows once at a start that met such files: its title and its text.
    extern const char* const noticeTitle;   // "Settings Not Read"
    juce::String noticeText (const std::vector<Unread>&);
}
