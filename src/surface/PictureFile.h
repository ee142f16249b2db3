#pragma once

#include <juce_core/juce_core.h>

// Where a picture of a map may be written, and the writing. A picture goes to a new file or
// replaces a regular one; it never replaces a folder, a FIFO, a device or the map it shows (a
// map file chosen by a slip of the hand would be lost), and a failed write leaves whatever was
// there as it was.
namespace picturefile
{
    // Why the picture may not go to `file` ("The picture PATH is a folder"), or ok. `maps` are
    // the map files the picture is drawn from.
    juce::Result check (const juce::File& file, const juce::Array<juce::File>& maps);

    // Checks as above, then writes the image's bytes all or nothing ("Could not write the
    // picture PATH" when the disk refuses them).
    juce::Result write (const juce::File& file, const juce::MemoryBlock& bytes, const juce::Array<juce::File>& maps);
}
