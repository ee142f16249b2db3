/*
 * Carries unsaved maps over an end of the program that cannot ask the user, and tells of them once
 * at the next start. keepUnsavedMaps writes one file per unsaved map, then a text note with the
 * paths; takeNotice reads that note back and deletes it, and noticeText words the paths for a box.
 * The note on disk is the only link between the two runs, so writer and reader both get its place
 * from noticeFile.
 */
#include "RecoveredMaps.h"
#include "EditorStatus.h"
#include "../files/MappingFileName.h"

namespace recovery
{
    const char* const noticeTitle = "Unsaved Maps Recovered";

    namespace
    {
        juce::File noticeFile (const juce::File& settingsFolder)
        {
            return folderIn (settingsFolder).getChildFile ("recovered.txt");
        }
    }

    juce::File folderIn (const juce::File& settingsFolder)
    {
        return settingsFolder.getChildFile ("Recovered");
    }

    juce::Array<juce::File> keepUnsavedMaps (EditorSession& session, const juce::File& settingsFolder)
    {
        juce::Array<juce::File> kept;
        const auto unsaved = session.mapsWithUnsavedChanges();

        // Tested left to right, so the folder is created only when there is a map to keep and a
        // settings folder to hold it.
        if (unsaved.isEmpty() || settingsFolder == juce::File() || ! folderIn (settingsFolder).createDirectory())
            return kept;

        // Saving writes the current map, so each map is made current in turn and the one the
        // user had goes back; the settings written after this keep it.
        auto& model = session.model();
        const auto current = model.getProtocol();

        for (auto p : unsaved)
        {
            const auto file = folderIn (settingsFolder).getChildFile (mapTitle (p) + mappingFileExtension);
            model.selectProtocol (p);

            // A failed save leaves that map out and the loop goes on, so the note names only files
            // whose save succeeded.
            if (model.saveMapping (file).wasOk())
                kept.add (file);
        }

        model.selectProtocol (current);

        // When nothing was kept, a note from an earlier run that has not been taken yet stays as
        // it is.
        if (! kept.isEmpty())
        {
            juce::StringArray paths;

            for (const auto& file : kept)
                paths.add (file.getFullPathName());

            noticeFile (settingsFolder).replaceWithText (paths.joinIntoString ("\n") + "\n");
        }

        return kept;
    }

    juce::StringArray takeNotice (const juce::File& settingsFolder)
    {
        const auto note = noticeFile (settingsFolder);

        if (settingsFolder == juce::File() || ! note.existsAsFile())
            return {};

        auto paths = juce::StringArray::fromLines (note.loadFileAsString());
        // A blank line would otherwise count as a file and turn noticeText's wording for one map
        // into the plural.
        paths.removeEmptyStrings();
        note.deleteFile();
        return paths;
    }

    juce::String noticeText (const juce::StringArray& keptFiles)
    {
        return juce::String ("The editor was ended while its window was gone, so it could not ask about unsaved changes. ")
             + (keptFiles.size() == 1 ? "The unsaved map was kept in:\n\n" : "The unsaved maps were kept in:\n\n")
             + keptFiles.joinIntoString ("\n")
             + "\n\nOpen " + (keptFiles.size() == 1 ? "it" : "them") + " with Load File.";
    }
}
