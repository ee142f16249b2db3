#include "LocalFiles.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>

bool isRegularFile (const juce::File& file)
{
    // Device and pipe names do not exist as files to JUCE on Windows.
    return file.existsAsFile();
}

bool pathExists (const juce::File& file)
{
    return file.exists() || file.isSymbolicLink();
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    return a.exists() && b.exists()
        && a.getLinkedTarget().getFullPathName().equalsIgnoreCase (b.getLinkedTarget().getFullPathName());
}

namespace
{
    // Writes straight to a handle opened and checked by createOwnFileAfresh. Unlike
    // juce::FileOutputStream it keeps nothing back, so a log that grows while the program runs
    // can be read as it grows, and it never forces the disk to sync on flush.
    class HandleOutputStream : public juce::OutputStream
    {
    public:
        explicit HandleOutputStream (HANDLE h) : handle (h) {}
        ~HandleOutputStream() override  { CloseHandle (handle); }

        void flush() override {}

        bool setPosition (juce::int64 position) override
        {
            LARGE_INTEGER target;
            target.QuadPart = position;
            return SetFilePointerEx (handle, target, nullptr, FILE_BEGIN) != 0;
        }

        juce::int64 getPosition() override
        {
            LARGE_INTEGER zero {}, now {};
            return SetFilePointerEx (handle, zero, &now, FILE_CURRENT) != 0 ? (juce::int64) now.QuadPart : -1;
        }

        bool write (const void* data, size_t size) override
        {
            auto* bytes = static_cast<const char*> (data);

            while (size > 0)
            {
                DWORD written = 0;
                const auto chunk = (DWORD) juce::jmin (size, (size_t) 1 << 30);

                if (WriteFile (handle, bytes, chunk, &written, nullptr) == 0 || written == 0)
                    return false;

                bytes += written;
                size -= (size_t) written;
            }

            return true;
        }

    private:
        const HANDLE handle;
    };
}

std::unique_ptr<juce::OutputStream> createOwnFileAfresh (const juce::File& file, juce::String& problem)
{
    const auto path = file.getFullPathName();

    if (file.isSymbolicLink() || (file.exists() && ! file.existsAsFile()))
    {
        problem = path + " is a link or not a regular file";
        return nullptr;
    }

    const auto handle = CreateFileW (path.toWideCharPointer(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        problem = "could not write " + path;
        return nullptr;
    }

    if (GetFileType (handle) != FILE_TYPE_DISK)
        problem = path + " is not a regular file";
    else if (SetFilePointer (handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || SetEndOfFile (handle) == 0)
        problem = path + " could not be emptied";

    if (problem.isNotEmpty())
    {
        CloseHandle (handle);
        return nullptr;
    }

    return std::make_unique<HandleOutputStream> (handle);
}
#else
 #include <cerrno>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>

namespace
{
    bool statOf (const juce::File& file, struct stat& info)
    {
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0;
    }
}

namespace
{
    // Writes to a descriptor opened and checked by createOwnFileAfresh: the checked file itself,
    // not whatever the path names a moment later.
    class DescriptorOutputStream : public juce::OutputStream
    {
    public:
        explicit DescriptorOutputStream (int fd) : descriptor (fd) {}
        ~DescriptorOutputStream() override  { ::close (descriptor); }

        void flush() override {}
        bool setPosition (juce::int64 position) override
        {
            return ::lseek (descriptor, (off_t) position, SEEK_SET) == (off_t) position;
        }
        juce::int64 getPosition() override  { return (juce::int64) ::lseek (descriptor, 0, SEEK_CUR); }

        bool write (const void* data, size_t size) override
        {
            auto* bytes = static_cast<const char*> (data);

            while (size > 0)
            {
                const auto written = ::write (descriptor, bytes, size);

                if (written < 0 && errno == EINTR)
                    continue;

                if (written <= 0)
                    return false;

                bytes += written;
                size -= (size_t) written;
            }

            return true;
        }

    private:
        const int descriptor;
    };
}

std::unique_ptr<juce::OutputStream> createOwnFileAfresh (const juce::File& file, juce::String& problem)
{
    const auto path = file.getFullPathName();

    // O_NOFOLLOW refuses a link in the last place; O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);

    if (fd < 0)
    {
        const auto error = errno;
        problem = path + ": " + (error == ELOOP ? juce::String ("a symbolic link") : juce::String (std::strerror (error)));
        return nullptr;
    }

    struct stat info {};

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        problem = path + " is not a regular file";
    else if (info.st_uid != ::geteuid())
        problem = path + " belongs to another user";
    else if (info.st_nlink != 1)
        problem = path + " has other links to it";
    else if (::ftruncate (fd, 0) != 0)
        problem = path + " could not be emptied";

    if (problem.isNotEmpty())
    {
        ::close (fd);
        return nullptr;
    }

    return std::make_unique<DescriptorOutputStream> (fd);
}

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return statOf (file, info) && S_ISREG (info.st_mode);
}

bool pathExists (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first {}, second {};
    return statOf (a, first) && statOf (b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
#endif

namespace
{
    // The new file takes the mode of the one it replaces (a private 0600 map stays private) and,
    // where the system allows it, its owner and group. Done before anything is written, so the
    // content is never readable by more people than before.
    void takePermissionsOf (const juce::File& replaced, const juce::File& replacement)
    {
       #if JUCE_WINDOWS
        juce::ignoreUnused (replaced, replacement);
       #else
        struct stat info {};

        if (::stat (replaced.getFullPathName().toRawUTF8(), &info) != 0)
            return;

        const auto path = replacement.getFullPathName();
        // Only root may give a file away; anyone else keeps the new file as their own.
        [[maybe_unused]] const auto given = ::chown (path.toRawUTF8(), info.st_uid, info.st_gid);
        ::chmod (path.toRawUTF8(), info.st_mode & 0777);
       #endif
    }
}

bool replaceFileContents (const juce::File& file, const void* data, size_t size)
{
    // A folder is never replaced by a file. Where the rename below refuses that, nothing would be
    // lost anyway, but Windows' file replacement (as Wine implements it) removes the folder.
    if (file.isDirectory())
        return false;

    // The rename asks only the folder's permission: a file the user may not write (another
    // user's, or one made read-only) would be replaced all the same, and come out with a new
    // owner and mode. Root may write anything.
    if (file.exists() && ! file.hasWriteAccess())
        return false;

    juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        takePermissionsOf (file, temporary.getFile());
        // A buffered file stream does not report a write that a full disk cut short: the size
        // that reached the disk is checked below.
        const bool written = out.write (data, size);
        out.flush();

        if (! written || out.getStatus().failed())
            return false;
    }

    return temporary.getFile().getSize() == (juce::int64) size && temporary.overwriteTargetFileWithTemporary();
}
