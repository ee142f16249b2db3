#include "Preferences.h"
#include "SettingsFileCheck.h"
#include <map>

namespace
{
    const char* const lastFolderKey = "lastFolder";
    const char* const zoomKey = "zoom";
}

struct Preferences::Kept
{
    juce::PropertiesFile::Options options;
    bool storedWhenDestroyed = false;

    // The common file and the user's, as juce::ApplicationProperties holds them, but opened here
    // so that a file is checked before JUCE reads it (ApplicationProperties opens both at once,
    // with no say in what it reads). The user's falls back to the common one, and goes first.
    std::unique_ptr<juce::PropertiesFile> common, user;
    juce::File commonFile, userFile;
    int commonReadOnly = 0;   // 0 not known yet, 1 read-only, -1 writable

    std::vector<settingsfile::Unread> unread;
    bool unreadTaken = false;

    // The folder of the map file chosen last; read from the settings when first asked for.
    std::optional<juce::File> lastMapFolder;

    // Small texts of the program's windows by settings key; each read from the settings when
    // first asked for.
    std::map<juce::String, juce::String> texts;

    // The zoom the user chose; read from the settings when first asked for.
    std::optional<int> zoom;
    bool zoomRead = false;

    // JUCE reads what the check lets through. A file that fails it is kept aside, and the
    // settings start empty in its place; one that cannot be moved stays unread, and settings
    // over no file at all (which JUCE never writes) stand in for it. Preferences that leave the
    // settings file alone leave a file that fails where it is.
    std::unique_ptr<juce::PropertiesFile> openChecked (const juce::File& file, const juce::PropertiesFile::Options& o)
    {
        for (const auto& u : unread)
            if (u.file == file)
                return std::make_unique<juce::PropertiesFile> (u.keptAs != juce::File() ? file : juce::File(), o);

        if (settingsfile::check (file) != settingsfile::State::unreadable)
            return std::make_unique<juce::PropertiesFile> (file, o);

        const auto keptAs = storedWhenDestroyed ? settingsfile::keepAside (file, juce::Time::getCurrentTime()) : juce::File();

        if (storedWhenDestroyed)
            unread.push_back ({ file, keptAs });

        return std::make_unique<juce::PropertiesFile> (keptAs != juce::File() ? file : juce::File(), o);
    }

    void open()
    {
        if (user != nullptr)
            return;

        auto o = options;
        o.commonToAllUsers = true;
        commonFile = o.getDefaultFile();
        common = openChecked (commonFile, o);

        o.commonToAllUsers = false;
        userFile = o.getDefaultFile();
        user = openChecked (userFile, o);
        user->setFallbackPropertySet (common.get());
    }

    // The user's settings, falling back to the common ones.
    juce::PropertiesFile* userSettings()
    {
        open();
        return user.get();
    }

    // JUCE's rule for the common settings: the per-user file where the common one cannot be
    // written, found out by writing it.
    juce::PropertiesFile* commonSettings()
    {
        open();

        if (commonReadOnly == 0)
            commonReadOnly = common->save() ? -1 : 1;

        return commonReadOnly > 0 ? user.get() : common.get();
    }

    ~Kept()
    {
        user.reset();
        common.reset();
    }
};

Preferences::Preferences (const juce::PropertiesFile::Options& settings, bool storedWhenDestroyed)
    : kept (std::make_unique<Kept>())
{
    kept->options = settings;
    kept->storedWhenDestroyed = storedWhenDestroyed;
}

// The settings file is written as the properties objects close.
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

const juce::PropertiesFile::Options& Preferences::options() const   { return kept->options; }
bool Preferences::isStoredWhenDestroyed() const                      { return kept->storedWhenDestroyed; }

void Preferences::store (const juce::ValueTree& modes)
{
    // Falls back to the per-user file of the same name when the common one cannot be written.
    if (auto* settings = kept->commonSettings())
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
        if (auto* settings = kept->commonSettings())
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
            if (auto* settings = kept->commonSettings())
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
            if (auto* settings = kept->userSettings())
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
    // Named by the options rather than by the settings object, which stands over no file when
    // the file there could not be moved aside.
    return (kept->commonSettings() == kept->common.get() ? kept->commonFile : kept->userFile).getParentDirectory();
}

std::vector<settingsfile::Unread> Preferences::takeUnreadSettings()
{
    if (! kept->storedWhenDestroyed || kept->unreadTaken)
        return {};

    kept->unreadTaken = true;
    kept->open();
    return kept->unread;
}
