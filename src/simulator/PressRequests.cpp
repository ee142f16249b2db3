#include "PressRequests.h"
#include "../shell/LocalFiles.h"
#include <iostream>
#include <optional>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace simulator
{
namespace
{
    constexpr juce::int64 largestRequest = 512;

   #if JUCE_WINDOWS
    bool isOwnSmallFile (const juce::File& file)
    {
        return isRegularFile (file) && ! file.isSymbolicLink() && file.getSize() <= largestRequest;
    }

    std::optional<juce::String> readAndRemove (const juce::File& file)
    {
        if (! isOwnSmallFile (file))
            return std::nullopt;

        const auto text = file.loadFileAsString();
        file.deleteFile();
        return text;
    }
   #else
    // The request lies in the shared temporary folder, where anyone may put a link, a FIFO or a
    // file of their own under its name, and swap one for another between a look and a read: what
    // is checked is the very file opened (never through a link, and without waiting for a FIFO's
    // writer), and what is removed is that file, not a newer request written under the same name
    // meanwhile.
    std::optional<juce::String> readAndRemove (const juce::File& file)
    {
        const auto* path = file.getFullPathName().toRawUTF8();
        const int fd = ::open (path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

        if (fd < 0)
            return std::nullopt;

        struct stat opened {};
        char text[largestRequest + 1] {};
        ssize_t length = -1;

        if (::fstat (fd, &opened) == 0 && S_ISREG (opened.st_mode) && opened.st_uid == ::getuid()
             && opened.st_size <= largestRequest)
            length = ::read (fd, text, (size_t) largestRequest);

        ::close (fd);

        if (length < 0)
            return std::nullopt;

        struct stat named {};

        if (::lstat (path, &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink (path);

        return juce::String::createStringFromData (text, (int) length);
    }
   #endif
}

void PressRequests::printToStandardError (const juce::String& line)
{
    std::cerr << line << std::endl;
}

PressRequests::PressRequests (SimulatedZelvix& d, const juce::File& requestFile, Report r)
    : device (d), file (requestFile), report (std::move (r))
{
    startTimer (lookIntervalMs);
}

PressRequests::~PressRequests()
{
    stopTimer();
}

juce::Array<int> PressRequests::takeRequest (const juce::File& requestFile)
{
    juce::Array<int> ids;

    if (const auto text = readAndRemove (requestFile))
        for (const auto& token : juce::StringArray::fromTokens (*text, ", \r\n\t", {}))
            if (token.isNotEmpty() && token.containsOnly ("0123456789") && token.length() <= 2)
                ids.add (token.getIntValue());

    return ids;
}

void PressRequests::look()
{
    for (const auto id : takeRequest (file))
        if (auto pressed = device.press (id); pressed.failed() && report != nullptr)
            report ("Simulated Zelvix: control " + juce::String (id) + " plays nothing: " + pressed.getErrorMessage());
}
}
