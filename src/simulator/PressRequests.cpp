#include "PressRequests.h"
#include "../model/LocalFiles.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace simulator
{
namespace
{
    constexpr juce::int64 largestRequest = 512;

    bool isOwnSmallFile (const juce::File& file)
    {
        if (! isRegularFile (file) || file.isSymbolicLink() || file.getSize() > largestRequest)
            return false;

       #if JUCE_WINDOWS
        return true;
       #else
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && info.st_uid == ::getuid();
       #endif
    }
}

PressRequests::PressRequests (SimulatedZelvix& d, const juce::File& requestFile) : device (d), file (requestFile)
{
    startTimer (lookIntervalMs);
}

PressRequests::~PressRequests()
{
    stopTimer();
}

void PressRequests::look()
{
    if (! isOwnSmallFile (file))
        return;

    const auto text = file.loadFileAsString();
    file.deleteFile();

    for (const auto& token : juce::StringArray::fromTokens (text, ", \r\n\t", {}))
        if (token.containsOnly ("0123456789") && token.length() <= 2)
            device.press (token.getIntValue());
}
}
