#include "LocalFiles.h"

#if JUCE_WINDOWS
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
#else
 #include <sys/stat.h>

namespace
{
    bool statOf (const juce::File& file, struct stat& info)
    {
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0;
    }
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
