#pragma once

#include "UnreadSettings.h"
#include <juce_data_structures/juce_data_structures.h>
#include <memory>
#include <optional>
#include <vector>

// The program's preferences, kept from one run to the next in its settings file: the folder of
// the map file chosen last, the editor's zoom and small texts of its windows (their places and
// sizes). The model owns them (OrvPlus::preferences) and stores its maps in the same file.
//
// Only preferences over a settings file that is written (the program's; not the command-line
// tool's or the tests') read what an earlier run kept; others keep what they are told for their
// own life.
//
// The settings file is read only once it has been checked within bounds (SettingsFileCheck.h).
// One that fails is kept aside beside it and not read, and the preferences start from their
// defaults (UnreadSettings.h).
class Preferences
{
public:
    // storedWhenDestroyed: whether the owner writes the settings file as it goes, as the program does.
    Preferences (const juce::PropertiesFile::Options& settings, bool storedWhenDestroyed);
    ~Preferences();

    // The product's settings file: ZVX.conf in "Tarvik/ZVX", common to all users, compressed.
    static juce::PropertiesFile::Options settingsOptions();

    const juce::PropertiesFile::Options& options() const;
    bool isStoredWhenDestroyed() const;

    // The folder Load File and Save File open in: that of the map file chosen last; an invalid
    // file when none is known.
    juce::File lastMapFolder() const;
    void rememberMapFolder (const juce::File& folder);

    // A small text kept under `key` for the next run (a window's place and size); the empty text
    // when none is kept.
    juce::String keptText (const juce::String& key) const;
    void keepText (const juce::String& key, const juce::String& text);

    // The editor's zoom in percent as the user chose it last; nothing when none was chosen.
    std::optional<int> keptZoom() const;
    void keepZoom (int percent);

    // The folder of the settings file (the per-user one where the common one cannot be written).
    juce::File settingsFolder() const;

    // The settings files this start could not read (the settings are opened if they were not
    // yet), each with where it was kept; given once, and only by preferences over a settings
    // file that is written.
    std::vector<settingsfile::Unread> takeUnreadSettings();

    // Puts the maps under "modes" and every preference known into the settings; the file itself is
    // written when these preferences go.
    void store (const juce::ValueTree& modes);

private:
    struct Kept;
    std::unique_ptr<Kept> kept;

    JUCE_DECLARE_NON_COPYABLE (Preferences)
};
