/*
 * Finds a library file by its original name among the built-in resources and returns a copy of its
 * bytes.
 */
#include "BuiltInLibrary.h"
#include "MaporaLibraryFiles.h"

namespace tarvik
{
    std::optional<juce::MemoryBlock> builtInLibraryFile (const juce::String& fileName)
    {
        for (int i = 0; i < MaporaLibraryFiles::namedResourceListSize; ++i)
        {
            // Both tables share the index: entry i holds a file's original name and its resource
            // name.
            if (fileName != MaporaLibraryFiles::originalFilenames[i])
                continue;

            int size = 0;

            if (const auto* data = MaporaLibraryFiles::getNamedResource (MaporaLibraryFiles::namedResourceList[i], size))
                return juce::MemoryBlock (data, (size_t) size);
        }

        return std::nullopt;
    }
}
