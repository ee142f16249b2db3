/*
 * Picks map files out of command-line arguments and loads files into the session one after
 * another, counting how each ended. A refused question or a failed load does not stop the files
 * after it. Each question depends on the session as the earlier loads left it.
 */
#include "MapOpening.h"
#include "../session/EditorStatus.h"
#include "../../model/MappingFileName.h"
#include "LoadAccountText.h"

const char* const replaceButtonText = "Replace";

OpenedMaps openMapFiles (EditorSession& session, const juce::Array<juce::File>& files, OpeningQuestions& questions)
{
    OpenedMaps opened;

    for (const auto& file : files)
    {
        // Asked only for a file that would replace something: one that holds no map fails to
        // load below and leaves every map as it is.
        if (const auto replaced = OrvPlus::protocolOfMappingFile (file);
            replaced.has_value() && session.hasUnsavedChanges (*replaced) && ! questions.replaceUnsavedMap (*replaced, file.getFileName()))
        {
            ++opened.cancelled;
            continue;
        }

        if (const auto loaded = session.loadFile (file); loaded.wasOk())
        {
            ++opened.loaded;

            // The session keeps the account of its last load, so it is read here, before the next
            // file loads.
            if (const auto account = loadAccountText (session.lastLoadAccount()); account.isNotEmpty())
                opened.accounts.add (file.getFileName() + ": " + account);
        }
        else
        {
            ++opened.failed;
            questions.showLoadFailure (loaded.getErrorMessage());
        }
    }

    return opened;
}

juce::Array<juce::File> mapFilesOfArguments (const juce::StringArray& arguments, const juce::File& workingFolder)
{
    juce::Array<juce::File> files;

    for (auto argument : arguments)
    {
        argument = argument.unquoted();

        // Quotes are already stripped, so a quoted "-x" is skipped too.
        if (argument.isEmpty() || argument.startsWithChar ('-'))
            continue;

        // juce::File expects an absolute path, so "a.mapora" with working folder /maps becomes
        // /maps/a.mapora.
        files.add (juce::File::isAbsolutePath (argument) ? juce::File (argument) : workingFolder.getChildFile (argument));
    }

    return files;
}

bool looksLikeMapFile (const juce::String& path)
{
    // Only the name's ending is examined; the file need not exist.
    return juce::File::createFileWithoutCheckingPath (path).hasFileExtension (mappingFileExtension);
}

juce::String replaceQuestion (Protocol p, const juce::String& replacement)
{
    return "The " + mapTitle (p) + " map has unsaved changes.\n\nReplace it with " + replacement + "?";
}
