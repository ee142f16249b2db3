/*
 * Decides whether a picture may go to a path, and writes it there. write runs check itself, so the
 * bytes are handed on for writing only after each test has passed, even if the caller checked
 * nothing.
 */
#include "PictureFile.h"
#include "../shell/LocalFiles.h"

namespace picturefile
{
juce::Result check (const juce::File& file, const juce::Array<juce::File>& maps)
{
    const auto name = file.getFullPathName();

    if (file.isDirectory())
        return juce::Result::fail ("The picture " + name + " is a folder");

    // A path where nothing exists passes, since a picture may be a new file.
    if (pathExists (file) && ! isRegularFile (file))
        return juce::Result::fail ("The picture " + name + " exists and is not a regular file");

    // With an empty list of maps this test refuses nothing.
    for (const auto& map : maps)
        if (isSameFile (file, map))
            return juce::Result::fail ("The picture " + name + " would replace the map it shows");

    if (! file.getParentDirectory().isDirectory())
        return juce::Result::fail ("Could not write the picture " + name + ": its folder does not exist");

    return juce::Result::ok();
}

juce::Result write (const juce::File& file, const juce::MemoryBlock& bytes, const juce::Array<juce::File>& maps)
{
    if (auto problem = check (file, maps); problem.failed())
        return problem;

    if (! replaceFileContents (file, bytes.getData(), bytes.getSize()))
        return juce::Result::fail ("Could not write the picture " + file.getFullPathName());

    return juce::Result::ok();
}
}
