#include "FileCommands.h"
#include "../../../model/MappingFileName.h"
#include "../../../surface/MapSheet.h"
#include "../../../surface/PictureFile.h"
#include "../../../surface/ui/SheetPicture.h"

namespace
{
    // The panel's boxes as the opening's questions.
    struct PanelQuestions : OpeningQuestions
    {
        explicit PanelQuestions (PanelDialogs& d) : dialogs (d) {}

        bool replaceUnsavedMap (Protocol p, const juce::String& replacement) override
        {
            return dialogs.confirmReplace (replaceQuestion (p, replacement));
        }

        void showLoadFailure (const juce::String& text) override
        {
            dialogs.showWarning ("Load Mapping", text);
        }

        PanelDialogs& dialogs;
    };

    constexpr int pictureScale = 2;   // 1,240 pixels wide: readable on screen and printed on A4

    const juce::String boxTitle ("Export Picture");
}

CommandActions FileCommands::commandActions()
{
    return { { EditorCommand::saveFile, [this] { saveFile(); } },
             { EditorCommand::loadFile, [this] { loadFile(); } },
             { EditorCommand::exportPicture, [this] { exportPicture(); } } };
}

void FileCommands::saveFile()
{
    // The map's own file when it has one, else the folder used last.
    const auto own = session.mapFile (session.model().getProtocol());
    const auto file = askMappingFileToSave (view.panelDialogs(), "Save Mapping",
                                            own != juce::File() ? own : session.model().preferences().lastMapFolder(), "Save Mapping");

    if (! file)
        return;

    const auto saved = session.saveFile (*file);

    if (saved.failed())
        view.panelDialogs().showWarning ("Save Mapping", saved.getErrorMessage());
}

void FileCommands::loadFile()
{
    const auto file = view.panelDialogs().chooseFileToLoad ("Load Mapping", session.model().preferences().lastMapFolder());

    // The chosen file opens as any other: asked about first when it would replace unsaved work.
    if (file)
        openFiles ({ *file });
}

OpenedMaps FileCommands::openFiles (const juce::Array<juce::File>& files)
{
    PanelQuestions questions (view.panelDialogs());
    const auto opened = openMapFiles (session, files, questions);

    // Each load, whatever its outcome, is announced by the session and the panel follows it.
    if (const auto report = opened.report(); report.isNotEmpty())
        view.panelStatus().showReport (report);

    return opened;
}

bool FileCommands::openLibraryMap (const tarvik::LibraryMap& map)
{
    PanelQuestions questions (view.panelDialogs());
    const auto opened = ::openLibraryMap (session, map, questions);

    if (opened.wasOk())
        view.panelStatus().showReport (libraryMapOpened (map.entry, session.lastLoadAccount()));

    return opened.wasOk();
}

juce::File FileCommands::proposedPictureFile() const
{
    // Beside the map's own file, under its name; else in the folder used last, under the protocol's.
    if (const auto own = session.mapFile (session.model().getProtocol()); own != juce::File())
        return own.withFileExtension ("png");

    return session.model().preferences().lastMapFolder().getChildFile (toKey (session.model().getProtocol()) + ".png");
}

void FileCommands::exportPicture()
{
    const auto typed = view.panelDialogs().choosePictureToSave (proposedPictureFile());

    if (! typed)
        return;

    const auto target = pictureFileToSave (*typed);

    // No map file is ever replaced by a picture, whichever map it belongs to.
    const auto maps = mapFiles();

    auto problem = target.problem.failed() ? target.problem : picturefile::check (target.file, maps);

    if (problem.failed())
    {
        view.panelDialogs().showWarning (boxTitle, problem.getErrorMessage());
        return;
    }

    if (target.replacesAFile && ! view.panelDialogs().confirmOverwrite (target.file))
        return;

    const auto own = session.mapFile (session.model().getProtocol());
    const auto sheet = mapsheet::sheetOf (session.model(), own != juce::File() ? own.getFileName() : juce::String());
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (SheetPicture::draw (sheet, pictureScale), png);

    if (auto written = picturefile::write (target.file, png.getMemoryBlock(), maps); written.failed())
        view.panelDialogs().showWarning (boxTitle, written.getErrorMessage());
    else
        view.panelStatus().showReport ("Exported the picture to " + target.file.getFileName());
}

juce::Array<juce::File> FileCommands::mapFiles() const
{
    juce::Array<juce::File> maps;

    for (int p = 0; p < protocolCount; ++p)
        if (const auto file = session.mapFile ((Protocol) p); file != juce::File())
            maps.add (file);

    return maps;
}
