#pragma once

// An X display that exists and never answers, as a hung X server is: a socket listening where
// Xlib on Linux looks first for display N (the abstract socket name "/tmp/.X11-unix/XN", tried
// before the file of that name), which takes connections into its queue and never sends a byte.
// A client that opens the display then waits for the server's greeting for ever.
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <fcntl.h>
 #include <sys/socket.h>
 #include <sys/un.h>
 #include <unistd.h>
 #include <cstddef>
 #include <cstring>

class SilentDisplay
{
public:
    // With `claim`, the first display from `first` on that nobody uses, claimed as X servers
    // claim one, by its lock file /tmp/.XN-lock, so that no X server started meanwhile
    // (xvfb-run -a, Xvfb -displayfd) takes it. Without, display `first` itself, for a network
    // namespace of the caller's own, where its abstract name is free whatever the machine runs.
    // number() is -1 when no display could be had.
    SilentDisplay (int first, bool claim)
    {
        for (int n = first; n < (claim ? first + 400 : first + 1); ++n)
        {
            if (claim && ! claimLock (n))
                continue;

            if ((socketFd = listenAt (n)) >= 0)
            {
                display = n;
                return;
            }

            if (claim)
                lockFile.deleteFile();
        }
    }

    ~SilentDisplay()
    {
        if (socketFd >= 0)
            ::close (socketFd);

        if (lockFile != juce::File())
            lockFile.deleteFile();
    }

    int number() const noexcept   { return display; }

    // The display's name, as DISPLAY holds it.
    juce::String name() const     { return ":" + juce::String (display); }

private:
    int socketFd = -1, display = -1;
    juce::File lockFile;

    bool claimLock (int n)
    {
        // A display served only through its socket file is taken too, though it has no lock.
        if (juce::File ("/tmp/.X11-unix/X" + juce::String (n)).exists())
            return false;

        const auto lock = juce::File ("/tmp/.X" + juce::String (n) + "-lock");
        const auto fd = ::open (lock.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);

        if (fd < 0)
            return false;

        // The X servers' own form: the owner's process id, ten characters wide.
        const auto text = juce::String (::getpid()).paddedLeft (' ', 10) + "\n";
        const auto written = ::write (fd, text.toRawUTF8(), (size_t) text.length());
        ::close (fd);
        lockFile = lock;
        return written == (ssize_t) text.length();
    }

    static int listenAt (int n)
    {
        const auto fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

        if (fd < 0)
            return -1;

        const auto path = "/tmp/.X11-unix/X" + juce::String (n);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // An abstract name starts with a zero byte and is as long as the length given says.
        std::memcpy (address.sun_path + 1, path.toRawUTF8(), (size_t) path.length());
        const auto length = (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + (size_t) path.length());

        // The queue holds every client that connects: none is ever accepted or answered.
        if (::bind (fd, reinterpret_cast<const sockaddr*> (&address), length) != 0 || ::listen (fd, 128) != 0)
        {
            ::close (fd);
            return -1;
        }

        return fd;
    }

    JUCE_DECLARE_NON_COPYABLE (SilentDisplay)
};
#endif
