#pragma once

#include <juce_core/juce_core.h>

// Files of this user's alone, in a folder only this user can enter: what another local user can
// neither read nor replace (the single-instance handover keeps its port and secret there).
namespace privatefiles
{
    // $XDG_RUNTIME_DIR where set (and private), else a folder of the program's own in the user's
    // cache, made 0700; on Windows the user's local application data. An invalid file when no
    // private folder can be had.
    juce::File folder();

   #if ! JUCE_WINDOWS
    // Writes the text, created with rights for the user alone under a name of its own and renamed
    // into place; a link in the way is never followed. Whether it was written.
    bool write (const juce::File&, const juce::String& text);

    // The text as this user left it, at most maximumBytes - 1 bytes: a regular file of the user's
    // own, never read through a link. The empty text otherwise.
    juce::String read (const juce::File&, int maximumBytes);
   #endif
}
