#include "Preferences.h"
#include <map>

namespace
{
    const char* const lastFolderKey = "lastFolder";
    const char* const zoomKey = "zoom";
}

struct Preferences::Kept
{
    juce::ApplicationProperties properties;
    bool storedWhenDestroyed = false;

    // The folder of the map file chosen last; read from the settings when first asked for.
    std::optional<juce::File> lastMapFolder;

    // Small texts of the program's windows by settings key; each read from the settings when
    // first asked for.
    std::map<juce::String, juce::String> texts;

    // The zoom the user chose; read from the settings when first asked for.
    std::optional<int> zoom;
    bool zoomRead = false;
};

Preferences::Preferences (const juce::PropertiesFile::Options& settings, bool storedWhenDestroyed)
    : kept (std::make_unique<Kept>())
{
    kept->properties.setStorageParameters (settings);
    kept->storedWhenDestroyed = storedWhenDestroyed;
}

// The settings file is written as the properties object closes.
Preferences::~Preferences() = default;

juce::PropertiesFile::Options Preferences::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZVX";
    options.folderName = "Tarvik/ZVX";
    options.filenameSuffix = ".conf";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    return options;
}

const juce::PropertiesFile::Options& Preferences::options() const   { return kept->properties.getStorageParameters(); }
bool Preferences::isStoredWhenDestroyed() const                      { return kept->storedWhenDestroyed; }

void Preferences::store (const juce::ValueTree& modes)
{
    // Falls back to the per-user file of the same name when the common one cannot be written.
    if (auto* settings = kept->properties.getCommonSettings (true))
    {
        if (auto xml = modes.createXml())
            settings->setValue ("modes", xml.get());

        if (kept->lastMapFolder.has_value() && *kept->lastMapFolder != juce::File())
            settings->setValue (lastFolderKey, kept->lastMapFolder->getFullPathName());

        for (const auto& [key, text] : kept->texts)
            if (text.isNotEmpty())
                settings->setValue (key, text);

        if (kept->zoom.has_value())
            settings->setValue (zoomKey, *kept->zoom);
    }
}

juce::String Preferences::keptText (const juce::String& key) const
{
    // As the folder: preferences that leave the settings file alone keep texts for their own life.
    if (const auto known = kept->texts.find (key); known != kept->texts.end())
        return known->second;

    juce::String text;

    if (kept->storedWhenDestroyed)
        if (auto* settings = kept->properties.getCommonSettings (true))
            text = settings->getValue (key);

    kept->texts[key] = text;
    return text;
}

void Preferences::keepText (const juce::String& key, const juce::String& text)
{
    kept->texts[key] = text;
}

juce::File Preferences::lastMapFolder() const
{
    // Preferences that leave the settings file alone remember only for their own life.
    if (! kept->lastMapFolder.has_value())
    {
        kept->lastMapFolder = juce::File();

        if (kept->storedWhenDestroyed)
            if (auto* settings = kept->properties.getCommonSettings (true))
                if (const auto path = settings->getValue (lastFolderKey); juce::File::isAbsolutePath (path))
                    kept->lastMapFolder = juce::File (path);
    }

    return *kept->lastMapFolder;
}

void Preferences::rememberMapFolder (const juce::File& folder)
{
    kept->lastMapFolder = folder;
}

std::optional<int> Preferences::keptZoom() const
{
    if (! kept->zoomRead)
    {
        kept->zoomRead = true;

        // Read before the window shows, without finding out whether the common file may be
        // written (getCommonSettings writes it to learn that, which delays the window): the
        // user's file, which holds the settings where the common one cannot be written, and
        // through its fallback the common file.
        if (kept->storedWhenDestroyed)
            if (auto* settings = kept->properties.getUserSettings())
                if (const auto zoom = settings->getValue (zoomKey); zoom.containsOnly ("0123456789") && zoom.isNotEmpty())
                    kept->zoom = zoom.getIntValue();
    }

    return kept->zoom;
}

void Preferences::keepZoom (int percent)
{
    kept->zoomRead = true;
    kept->zoom = percent;
}

juce::File Preferences::settingsFolder() const
{
    if (auto* settings = kept->properties.getCommonSettings (true))
        return settings->getFile().getParentDirectory();

    return {};
}
