/*
 * Chooses the folder for small private text files and, outside Windows, writes and reads them with
 * plain POSIX calls. folder() settles on a place, and callers hand files to write() and read().
 * write() fills a temporary sibling and renames it over the target, so a reader meets the old text
 * or the new one, not a half-written one. Failures come back as an invalid file, false or an empty
 * string.
 */
#include "PrivateFiles.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
 #include <cstdio>
 #include <cstring>
 #include <vector>
#endif

namespace privatefiles
{
#if JUCE_WINDOWS
juce::File folder()
{
    return juce::File::getSpecialLocation (juce::File::windowsLocalAppData).getChildFile ("Zelvix Mapora");
}
#else
namespace
{
    // A folder only this user can enter: its own, a real folder (not a link), no rights for others.
    bool isPrivateFolder (const juce::File& folder)
    {
        // lstat describes a link itself rather than its target, so a link to a folder fails
        // S_ISDIR. The mask 077 covers group and others: 0700 passes, while 0750 leaves 050 and is
        // refused.
        struct stat info {};
        return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0
               && S_ISDIR (info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    }

    // The program's folder in the user's cache, made private: created 0700, or, when it is
    // already there and the user's own, its rights for others taken away.
    juce::File privateCacheFolder()
    {
        const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});
        const auto cache = juce::File::isAbsolutePath (configured)
                               ? juce::File (configured)
                               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
        cache.createDirectory();
        const auto folder = cache.getChildFile ("zelvix-mapora");
        const auto path = folder.getFullPathName().toRawUTF8();

        // mkdir also fails when the name is already taken, so failure leads to a look at what is
        // there instead of giving up at once.
        if (::mkdir (path, 0700) != 0)
        {
            struct stat info {};

            if (::lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid()
                 || ((info.st_mode & 077) != 0 && ::chmod (path, 0700) != 0))
                return {};
        }

        return isPrivateFolder (folder) ? folder : juce::File();
    }
}

juce::File folder()
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (juce::File::isAbsolutePath (runtime) && isPrivateFolder (juce::File (runtime)))
        return juce::File (runtime);

    return privateCacheFolder();
}

bool write (const juce::File& file, const juce::String& text)
{
    // The process id keeps two running programs off each other's temporary file. It must be a
    // sibling because rename cannot cross file systems.
    const auto temporary = file.getSiblingFile (file.getFileName() + "." + juce::String (::getpid()));
    const auto* path = temporary.getFullPathName().toRawUTF8();
    ::unlink (path);
    // O_EXCL insists on creating the file, which is why a leftover of the same name is unlinked
    // first.
    const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);

    if (fd < 0)
        return false;

    const auto* utf8 = text.toRawUTF8();
    const auto length = (ssize_t) std::strlen (utf8);
    // A short write counts as a failure, so truncated text is never renamed into place.
    const bool written = ::write (fd, utf8, (size_t) length) == length;

    // The order matters: close runs even after a failed write, and rename is reached only once
    // both have succeeded.
    if (::close (fd) != 0 || ! written || std::rename (path, file.getFullPathName().toRawUTF8()) != 0)
    {
        ::unlink (path);
        return false;
    }

    return true;
}

juce::String read (const juce::File& file, int maximumBytes)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NOFOLLOW);

    if (fd < 0)
        return {};

    struct stat info {};
    // maximumBytes must be at least 1, as the read below asks for one byte less than this size.
    std::vector<char> text ((size_t) maximumBytes, 0);
    ssize_t length = 0;

    // fstat examines the open descriptor, so the file checked is the very file read, even if the
    // name is replaced meanwhile.
    if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_uid == ::geteuid())
        length = ::read (fd, text.data(), text.size() - 1);

    ::close (fd);
    return length > 0 ? juce::String::fromUTF8 (text.data(), (int) length) : juce::String();
}
#endif
}
