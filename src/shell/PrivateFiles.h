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

    // Where the program keeps what must outlast a session and the user's caches:
    // $XDG_DATA_HOME/zelvix-mapora (by default ~/.local/share/zelvix-mapora); on Windows the
    // user's local application data. Named, not made: makePrivate makes it.
    juce::File dataFolder();

    // A folder of this user's in the system's temporary folder, for when no other will do. Named,
    // not made: makePrivate makes it.
    juce::File temporaryFolder();

    // Makes the folder (its parents as any new folder of the user's) as one only this user can
    // enter, or takes the rights of others away from one of the user's own that is there; whether
    // it is now such a folder. Another user's folder, or a link, is never taken. On Windows: whether it is there.
    bool makePrivate (const juce::File& folder);

    // Whether the folder is one only this user can enter, as it is now; nothing is changed.
    bool isPrivate (const juce::File& folder);

   #if ! JUCE_WINDOWS
    // Writes the text, created with rights for the user alone under a name of its own and renamed
    // into place; a link in the way is never followed. Whether it was written.
    bool write (const juce::File&, const juce::String& text);

    // The text as this user left it, at most maximumBytes - 1 bytes: a regular file of the user's
    // own, never read through a link. The empty text otherwise.
    juce::String read (const juce::File&, int maximumBytes);
   #endif
}
