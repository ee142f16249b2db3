#include "UnreadSettings.h"

#include <cerrno>
#include <cstdio>

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace settingsfile
{
const char* const noticeTitle = "Settings Not Read";

namespace
{
    enum class Move { done, nameTaken, failed };

    // A rename that never replaces: JUCE's moveFileTo deletes a file in the way first.
    Move moveWithoutReplacing (const juce::File& from, const juce::File& to)
    {
       #if JUCE_WINDOWS
        // The C library's rename on Windows fails when the new name exists.
        if (_wrename (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer()) == 0)
            return Move::done;

        return to.exists() ? Move::nameTaken : Move::failed;
       #else
        const auto* source = from.getFullPathName().toRawUTF8();
        const auto* target = to.getFullPathName().toRawUTF8();

        // A second name made by link() fails when the name exists, as rename() never does.
        if (::link (source, target) == 0)
            return ::unlink (source) == 0 ? Move::done : Move::failed;

        if (errno == EEXIST)
            return Move::nameTaken;

        // A folder, or a file system without hard links: rename, after a look that the name is free.
        if (to.exists() || to.isSymbolicLink())
            return Move::nameTaken;

        return ::rename (source, target) == 0 ? Move::done : Move::failed;
       #endif
    }
}

juce::File keepAside (const juce::File& file, juce::Time now)
{
    const auto stem = file.getFileName() + ".unreadable-" + now.formatted ("%Y%m%d-%H%M%S");

    for (int attempt = 1; attempt <= 1000; ++attempt)
    {
        const auto aside = file.getSiblingFile (attempt == 1 ? stem : stem + "-" + juce::String (attempt));

        switch (moveWithoutReplacing (file, aside))
        {
            case Move::done:       return aside;
            case Move::nameTaken:  continue;
            case Move::failed:     return {};
        }
    }

    return {};
}

juce::String noticeText (const std::vector<Unread>& unread)
{
    juce::StringArray paragraphs;

    for (const auto& u : unread)
        paragraphs.add ("The settings file " + u.file.getFullPathName()
                        + " could not be read, so the editor started from its defaults. "
                        + (u.keptAs != juce::File()
                               ? "The file is kept as " + u.keptAs.getFullPathName() + "."
                               : juce::String ("It could not be moved aside and is left as it is; the editor does not use it.")));

    return paragraphs.joinIntoString ("\n\n");
}
}
