#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary folder, removed with everything in it.
// Its name is unique across processes: ctest runs test programs side by side, and a name
// that is merely unused when looked at can be taken by another test, which then deletes it.
class TempFolder
{
public:
    explicit TempFolder (const juce::String& prefix = "mapora-test")
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (prefix + "-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~TempFolder()  { folder.deleteRecursively(); }

    const juce::File& get() const                         { return folder; }
    juce::File file (const juce::String& name) const      { return folder.getChildFile (name); }

    juce::File write (const juce::String& name, const void* data, size_t size) const
    {
        auto f = file (name);
        f.replaceWithData (data, size);
        return f;
    }

    juce::File write (const juce::String& name, const juce::String& text) const
    {
        return write (name, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Names of everything in the folder, sorted.
    juce::StringArray contents() const
    {
        juce::StringArray names;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.sort (false);
        return names;
    }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
