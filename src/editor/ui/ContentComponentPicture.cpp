#include "ContentComponent.h"
#include "../files/MappingFileName.h"
#include "../../surface/MapSheet.h"
#include "../../surface/PictureFile.h"
#include "../../surface/ui/SheetPicture.h"

namespace
{
    constexpr int pictureScale = 2;   // 1,240 pixels wide: readable on screen and printed on A4

    const juce::String boxTitle ("Export Picture");
}

juce::File ContentComponent::proposedPictureFile() const
{
    // Beside the map's own file, under its name; else in the folder used last, under the protocol's.
    if (const auto own = session.mapFile (model.getProtocol()); own != juce::File())
        return own.withFileExtension ("png");

    return model.preferences().lastMapFolder().getChildFile (toKey (model.getProtocol()) + ".png");
}

void ContentComponent::exportPicture()
{
    const auto typed = dialogs->choosePictureToSave (proposedPictureFile());

    if (! typed)
        return;

    const auto target = pictureFileToSave (*typed);

    // No map file is ever replaced by a picture, whichever map it belongs to.
    juce::Array<juce::File> maps;

    for (int p = 0; p < protocolCount; ++p)
        if (const auto file = session.mapFile ((Protocol) p); file != juce::File())
            maps.add (file);

    auto problem = target.problem.failed() ? target.problem : picturefile::check (target.file, maps);

    if (problem.failed())
    {
        dialogs->showWarning (boxTitle, problem.getErrorMessage());
        return;
    }

    if (target.replacesAFile && ! dialogs->confirmOverwrite (target.file))
        return;

    const auto own = session.mapFile (model.getProtocol());
    const auto sheet = mapsheet::sheetOf (model, own != juce::File() ? own.getFileName() : juce::String());
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (SheetPicture::draw (sheet, pictureScale), png);

    if (auto written = picturefile::write (target.file, png.getMemoryBlock(), maps); written.failed())
        dialogs->showWarning (boxTitle, written.getErrorMessage());
    else
        statusLine.showReport ("Exported the picture to " + target.file.getFileName());
}
