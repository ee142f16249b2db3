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

juce::File dataFolder()
{
    return folder();
}

juce::File temporaryFolder()
{
    // Windows gives each user a temporary folder of their own.
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Zelvix Mapora");
}

bool makePrivate (const juce::File& privateFolder)
{
    return privateFolder.createDirectory().wasOk();
}

bool isPrivate (const juce::File& privateFolder)
{
    return privateFolder.isDirectory();
}
#else
namespace
{
    // A folder only this user can enter: its own, a real folder (not a link), no rights for others.
    bool isPrivateFolder (const juce::File& folder)
    {
        struct stat info {};
        return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0
               && S_ISDIR (info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    }

    // A folder of the user's own beneath an environment variable's folder, or beneath the
    // folder of the home that the variable's rules give when it is unset or not absolute.
    juce::File folderBeneath (const char* variable, const char* homeFolder)
    {
        const auto configured = juce::SystemStats::getEnvironmentVariable (variable, {});
        return juce::File::isAbsolutePath (configured)
                   ? juce::File (configured)
                   : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (homeFolder);
    }

    // The program's folder in the user's cache, made private.
    juce::File privateCacheFolder()
    {
        const auto cache = folderBeneath ("XDG_CACHE_HOME", ".cache");
        cache.createDirectory();
        const auto folder = cache.getChildFile ("zelvix-mapora");
        return makePrivate (folder) ? folder : juce::File();
    }
}

bool isPrivate (const juce::File& folder)
{
    return isPrivateFolder (folder);
}

// Created 0700 (its parents as any new folder of the user's), or, when it is already there and the user's own, its rights for others taken away.
bool makePrivate (const juce::File& folder)
{
    const auto path = folder.getFullPathName().toRawUTF8();
    folder.getParentDirectory().createDirectory();

    if (::mkdir (path, 0700) != 0)
    {
        struct stat info {};

        if (::lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid()
             || ((info.st_mode & 077) != 0 && ::chmod (path, 0700) != 0))
            return false;
    }

    return isPrivateFolder (folder);
}

juce::File dataFolder()
{
    return folderBeneath ("XDG_DATA_HOME", ".local/share").getChildFile ("zelvix-mapora");
}

juce::File temporaryFolder()
{
    // The user's id in the name: the temporary folder is everyone's, and another user's folder of
    // the same name is never taken for this one's (makePrivate refuses it).
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zelvix-mapora-" + juce::String ((int) ::geteuid()));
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
