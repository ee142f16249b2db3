#include "RecoveredMaps.h"
#include "EditorStatus.h"
#include "../../model/MappingFileName.h"
#include "../../shell/LocalFiles.h"
#include "../../shell/PrivateFiles.h"

namespace recovery
{
    const char* const noticeTitle = "Unsaved Maps Recovered";

    namespace
    {
        const char* const folderName = "Recovered";
        const char* const notePattern = "recovered*.txt";

        // Enough for every map of every end that nobody has looked at yet.
        constexpr int mostCopiesOfOneMap = 1000;

        // A note of this end's own: two editors ending at once each write their own, and the
        // names sort in the order they were written.
        juce::File newNoteIn (const juce::File& folder)
        {
            return folder.getChildFile ("recovered-" + juce::String (juce::Time::currentTimeMillis()).paddedLeft ('0', 15)
                                        + "-" + juce::Uuid().toString() + ".txt");
        }

        bool isReady (const Place& place)
        {
            return place.mustBePrivate ? privatefiles::makePrivate (place.folder.getParentDirectory())
                                             && privatefiles::makePrivate (place.folder)
                                       : place.folder.createDirectory().wasOk();
        }

        bool isTrusted (const Place& place)
        {
            return place.folder.isDirectory()
                && (! place.mustBePrivate || (privatefiles::isPrivate (place.folder.getParentDirectory())
                                                  && privatefiles::isPrivate (place.folder)));
        }

        juce::String nameOfCopy (const juce::String& title, int copy)
        {
            return (copy == 1 ? title : title + " " + juce::String (copy)) + mappingFileExtension;
        }

        // The current map written whole under a hidden name of this end's own, then given the
        // first free name of its title. The file; an invalid one when the folder took none.
        juce::File keepCurrentMapIn (OrvPlus& model, const juce::File& folder, const juce::String& title)
        {
            const auto written = folder.getChildFile (".recovering-" + juce::Uuid().toString() + temporaryExtension);

            if (model.saveMapping (written).wasOk())
            {
                for (int copy = 1; copy <= mostCopiesOfOneMap; ++copy)
                {
                    const auto file = folder.getChildFile (nameOfCopy (title, copy));
                    const auto named = moveToNewName (written, file);

                    if (named == NewName::made)
                        return file;

                    if (named == NewName::failed)
                        break;
                }
            }

            written.deleteFile();
            return {};
        }

        void noteInFirstReadyPlace (const juce::Array<Place>& places, const juce::Array<juce::File>& kept)
        {
            juce::StringArray paths;

            for (const auto& file : kept)
                paths.add (file.getFullPathName());

            const auto text = paths.joinIntoString ("\n") + "\n";

            for (const auto& place : places)
                if (isReady (place) && replaceFileContents (newNoteIn (place.folder), text.toRawUTF8(), text.getNumBytesAsUTF8()))
                    return;
        }
    }

    juce::File folderIn (const juce::File& settingsFolder)
    {
        return settingsFolder.getChildFile (folderName);
    }

    juce::Array<Place> placesFor (const juce::File& settingsFolder)
    {
        juce::Array<Place> places;

        if (settingsFolder != juce::File())
            places.add ({ folderIn (settingsFolder), false });

        // When the settings folder takes no folder (a file of that name is in the way, a full or
        // read-only disk), the maps go to folders no other user can read.
        if (const auto data = privatefiles::dataFolder(); data != juce::File())
            places.add ({ data.getChildFile (folderName), true });

        places.add ({ privatefiles::temporaryFolder().getChildFile (folderName), true });
        return places;
    }

    juce::Array<juce::File> keepUnsavedMaps (EditorSession& session, const juce::Array<Place>& places)
    {
        juce::Array<juce::File> kept;
        const auto unsaved = session.mapsWithUnsavedChanges();

        if (unsaved.isEmpty())
            return kept;

        // Saving writes the current map, so each map is made current in turn and the one the
        // user had goes back; the settings written after this keep it.
        auto& model = session.model();
        const auto current = model.getProtocol();

        for (auto p : unsaved)
        {
            model.selectProtocol (p);

            for (const auto& place : places)
            {
                if (! isReady (place))
                    continue;

                if (const auto file = keepCurrentMapIn (model, place.folder, mapTitle (p)); file != juce::File())
                {
                    kept.add (file);
                    break;
                }
            }
        }

        model.selectProtocol (current);

        if (! kept.isEmpty())
            noteInFirstReadyPlace (places, kept);

        return kept;
    }

    juce::Array<juce::File> keepUnsavedMaps (EditorSession& session, const juce::File& settingsFolder)
    {
        return keepUnsavedMaps (session, placesFor (settingsFolder));
    }

    juce::StringArray takeNotice (const juce::Array<Place>& places)
    {
        juce::StringArray paths;

        for (const auto& place : places)
        {
            if (! isTrusted (place))
                continue;

            auto notes = place.folder.findChildFiles (juce::File::findFiles, false, notePattern);
            std::sort (notes.begin(), notes.end(), [] (const juce::File& a, const juce::File& b)
                       { return a.getFileName() < b.getFileName(); });

            for (const auto& note : notes)
            {
                auto lines = juce::StringArray::fromLines (note.loadFileAsString());
                lines.removeEmptyStrings();
                paths.addArray (lines);
                note.deleteFile();
            }
        }

        paths.removeDuplicates (false);
        return paths;
    }

    juce::StringArray takeNotice (const juce::File& settingsFolder)
    {
        return takeNotice (placesFor (settingsFolder));
    }

    juce::String noticeText (const juce::StringArray& keptFiles)
    {
        return juce::String ("The editor was ended while its window was gone, so it could not ask about unsaved changes. ")
             + (keptFiles.size() == 1 ? "The unsaved map was kept in:\n\n" : "The unsaved maps were kept in:\n\n")
             + keptFiles.joinIntoString ("\n")
             + "\n\nOpen " + (keptFiles.size() == 1 ? "it" : "them") + " with Load File.";
    }
}
