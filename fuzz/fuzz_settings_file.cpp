// Reads arbitrary bytes as the settings file through the preferences the program opens it with:
// the bytes go to the settings file's place on disk and the program's preferences open it, as at
// a start.
// Invariants: bytes the check takes are read by JUCE without fault (the sanitizers watch), to
// exactly the keys and values the check found; the file stays as it was.
// Bytes the check refuses never reach JUCE: they are kept aside byte for byte, the settings start
// from their defaults with nothing left at the settings' place, and the notice names the file
// once.
#include "FuzzInput.h"
#include "shell/Preferences.h"
#include "shell/SettingsFileCheck.h"
#include <juce_events/juce_events.h>
#include <unistd.h>

using fuzzinput::check;

namespace
{
    // Files are written and moved at every run: in memory where the system offers a place for that.
    juce::File folderForFiles()
    {
        const juce::File memory ("/dev/shm");
        const auto base = memory.isDirectory() ? memory : juce::File::getSpecialLocation (juce::File::tempDirectory);
        return base.getChildFile ("mapora-fuzz-settings-" + juce::String ((int) ::getpid()));
    }

    struct Fixture
    {
        juce::ScopedJuceInitialiser_GUI juce;
        juce::File folder = folderForFiles();
        juce::PropertiesFile::Options options;

        Fixture()
        {
            folder.deleteRecursively();
            folder.createDirectory();
            options = Preferences::settingsOptions();
            options.folderName = folder.getFullPathName();
        }

        ~Fixture()   { folder.deleteRecursively(); }
    };

    Fixture& fixture()
    {
        static Fixture f;
        return f;
    }

    bool holds (const juce::File& file, const uint8_t* data, size_t size)
    {
        juce::MemoryBlock bytes;
        return file.existsAsFile() && file.loadFileAsData (bytes) && bytes.getSize() == size
               && (size == 0 || std::memcmp (bytes.getData(), data, size) == 0);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();
    const auto file = f.options.getDefaultFile();

    // replaceWithData deletes the file for no bytes.
    check (size == 0 ? (file.deleteFile() && file.create().wasOk()) : file.replaceWithData (data, size), "the settings file is written");

    const auto read = settingsfile::read (data, size);

    {
        Preferences preferences (f.options, true);
        const auto zoom = preferences.keptZoom();
        const auto unread = preferences.takeUnreadSettings();
        check (preferences.takeUnreadSettings().empty(), "told once");

        if (read.has_value())
        {
            check (unread.empty(), "a file that is read is not set aside");
            check (holds (file, data, size), "a file that is read stays as it was");

            juce::PropertiesFile byJuce (file, f.options);
            check (byJuce.getAllProperties() == *read, "JUCE reads what the check found");
        }
        else
        {
            check (unread.size() == 1 && unread[0].file == file, "an unreadable file is named");
            check (holds (unread[0].keptAs, data, size), "an unreadable file is kept as it was");
            check (! file.exists(), "nothing is left at the settings' place");
            check (! zoom.has_value(), "the settings start from their defaults");
            unread[0].keptAs.deleteFile();
        }
    }

    file.deleteFile();
    return 0;
}
