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
juce::File fileWrittenThrough (const juce::File& file)
{
    // JUCE follows a Windows link to its end; a link that names nothing, and a reparse point
    // that is no link (a cloud placeholder), come back as the file itself.
    return file.isSymbolicLink() ? file.getLinkedTarget() : file;
}

namespace
{
    std::unique_ptr<juce::OutputStream> createTemporaryIn (const juce::File& temporary, const juce::File&)
    {
        const auto handle = CreateFileW (temporary.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

        return handle != INVALID_HANDLE_VALUE ? std::make_unique<HandleOutputStream> (handle) : nullptr;
    }

    bool nameWasTaken()
    {
        const auto error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    }

    bool moveOver (const juce::File& temporary, const juce::File& target)
    {
        // A virus scanner or an indexer may hold the target open for a moment, as JUCE's own
        // temporary files allow for.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (temporary.replaceFileIn (target))
                return true;

            juce::Thread::sleep (100);
        }

        return false;
    }
}

NewName moveToNewName (const juce::File& from, const juce::File& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (MoveFileW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer()) != 0)
        return NewName::made;

    return nameWasTaken() ? NewName::taken : NewName::failed;
}
#else
 #include <cerrno>
 #include <climits>
 #include <cstdio>
 #include <cstdlib>
 #include <cstring>
 #include <string>
 #include <vector>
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

namespace
{
    // Links followed before a chain counts as a loop, as the system counts them (SYMLOOP_MAX).
    constexpr int maximumLinks = 40;

    std::string folderOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');
        return slash == std::string::npos ? std::string (".") : slash == 0 ? std::string ("/") : path.substr (0, slash);
    }

    // A link in a folder that everyone may write to but only owners may delete from (/tmp) is
    // followed only when it is the user's own or the folder owner's: another user may have put it
    // there to point at one of the user's files. The system keeps this rule for the links it
    // follows (protected_symlinks); a link followed by hand keeps it too.
    bool mayFollow (const std::string& link, const struct stat& linkInfo)
    {
        struct stat folder {};

        if (::stat (folderOf (link).c_str(), &folder) != 0)
            return false;

        const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
        return ! shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
    }

    // The path in its folder as the system finds that folder. JUCE reads "a/../b" as "b", which
    // is another folder when "a" is itself a link, so the folder is resolved before JUCE sees it.
    juce::File fileInRealFolder (const std::string& path)
    {
        const auto name = path.substr (path.find_last_of ('/') + 1);

        if (name.empty() || name == "." || name == "..")
            return {};

        char* const real = ::realpath (folderOf (path).c_str(), nullptr);

        if (real == nullptr)
            return {};

        const std::string folder (real);
        std::free (real);
        return juce::File (juce::String::fromUTF8 (((folder == "/" ? std::string() : folder) + "/" + name).c_str()));
    }
}

juce::File fileWrittenThrough (const juce::File& file)
{
    auto path = file.getFullPathName().toStdString();

    for (int links = 0; links <= maximumLinks; ++links)
    {
        struct stat info {};

        // The end of the chain: a file, or no file yet (a new name, or what a dangling link names).
        if (::lstat (path.c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
            return fileInRealFolder (path);

        if (! mayFollow (path, info))
            return {};

        std::vector<char> named (PATH_MAX + 1, 0);
        const auto length = ::readlink (path.c_str(), named.data(), named.size());

        if (length <= 0 || (size_t) length >= named.size())
            return {};

        const std::string next (named.data(), (size_t) length);
        path = next.front() == '/' ? next : folderOf (path) + "/" + next;
    }

    return {};
}

namespace
{
    std::unique_ptr<juce::OutputStream> createTemporaryIn (const juce::File& temporary, const juce::File& target)
    {
        struct stat replaced {};
        const bool replacing = ::stat (target.getFullPathName().toRawUTF8(), &replaced) == 0;

        // A new file gets the rights a new file of the user's gets (0666 less the umask). One
        // that replaces a file takes that file's mode and, where the system allows, its owner and
        // group (a private 0600 map stays private), before anything is written, so the content is
        // never readable by more people than before.
        const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               replacing ? 0600 : 0666);

        if (fd < 0)
            return nullptr;

        if (replacing)
        {
            // Only root may give a file away; anyone else keeps the new file as their own.
            [[maybe_unused]] const auto given = ::fchown (fd, replaced.st_uid, replaced.st_gid);
            [[maybe_unused]] const auto moded = ::fchmod (fd, replaced.st_mode & 0777);
        }

        return std::make_unique<DescriptorOutputStream> (fd);
    }

    bool nameWasTaken()   { return errno == EEXIST; }

    bool moveOver (const juce::File& temporary, const juce::File& target)
    {
        return std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    }
}

NewName moveToNewName (const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto destination = to.getFullPathName();

    // A hard link is made only where the name is free, whole, and at once.
    if (::link (source.toRawUTF8(), destination.toRawUTF8()) == 0)
    {
        ::unlink (source.toRawUTF8());
        return NewName::made;
    }

    if (errno == EEXIST)
        return NewName::taken;

    // A file system without hard links (FAT, some network shares): the name is taken first, empty,
    // so that nobody else can have it, and the contents are renamed onto it.
    const int fd = ::open (destination.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);

    if (fd < 0)
        return errno == EEXIST ? NewName::taken : NewName::failed;

    ::close (fd);

    if (std::rename (source.toRawUTF8(), destination.toRawUTF8()) == 0)
        return NewName::made;

    ::unlink (destination.toRawUTF8());
    return NewName::failed;
}
#endif

namespace
{
    std::function<void (const juce::File&)> replacementWrittenHook;

    // A name no "*.mapora" pattern (Load File's chooser, a file manager's filter) takes for a map:
    // hidden, and ending in ".tmp". A save that is killed leaves at most this behind.
    juce::String temporaryNameFor (const juce::File& target, juce::Random& random)
    {
        // Kept well under the 255 bytes a name may have.
        const auto name = target.getFileName();
        const auto stem = name.getNumBytesAsUTF8() <= 200 ? name : juce::String ("save");
        juce::String unique;

        for (int i = 0; i < 8; ++i)
            unique << juce::String::charToString ((juce::juce_wchar) "abcdefghijklmnopqrstuvwxyz0123456789"[random.nextInt (36)]);

        return "." + stem + "-" + unique + temporaryExtension;
    }

    // A temporary of this write's own beside the target: made anew under a name nobody had.
    std::unique_ptr<juce::OutputStream> createTemporaryBeside (const juce::File& target, juce::File& temporary)
    {
        juce::Random random;

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            temporary = target.getSiblingFile (temporaryNameFor (target, random));

            if (auto out = createTemporaryIn (temporary, target))
                return out;

            if (! nameWasTaken())
                return nullptr;
        }

        return nullptr;
    }
}

const char* const temporaryExtension = ".tmp";

void setReplacementWrittenHook (std::function<void (const juce::File&)> hook)
{
    replacementWrittenHook = std::move (hook);
}

bool replaceFileContents (const juce::File& file, const void* data, size_t size)
{
    // Through a symbolic link the file the link names is written, beside itself, as text editors
    // do: renamed over the link, the new file would take the link's place and leave its target
    // as it was.
    const auto target = fileWrittenThrough (file);

    // A folder is never replaced by a file. Where the rename below refuses that, nothing would be
    // lost anyway, but Windows' file replacement (as Wine implements it) removes the folder.
    if (target == juce::File() || target.isDirectory())
        return false;

    // The rename asks only the folder's permission: a file the user may not write (another
    // user's, or one made read-only) would be replaced all the same, and come out with a new
    // owner and mode. Root may write anything.
    if (target.exists() && ! target.hasWriteAccess())
        return false;

    juce::File temporary;

    {
        auto out = createTemporaryBeside (target, temporary);

        if (out == nullptr)
            return false;

        if (! out->write (data, size))
        {
            out.reset();
            temporary.deleteFile();
            return false;
        }
    }

    if (replacementWrittenHook)
        replacementWrittenHook (temporary);

    // The size that reached the disk is checked too: a full network disk may tell only at close.
    if (temporary.getSize() == (juce::int64) size && moveOver (temporary, target))
        return true;

    temporary.deleteFile();
    return false;
}
