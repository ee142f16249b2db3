#include "CommandArguments.h"
#include "Commands.h"
#include "surface/MapSheet.h"
#include "surface/PictureFile.h"
#include "surface/ui/SheetPicture.h"
#include "surface/ui/SurfacePicture.h"
#include <juce_graphics/juce_graphics.h>
#include <cstdlib>

namespace mapora
{
namespace
{
    // The pictures are drawn off-screen and need no display. But JUCE's X11 code starts with the
    // first use of its Desktop, which every component and every font lookup makes, and then
    // opens $DISPLAY, or ":0.0" when that is empty or unset: a display that exists and does not
    // answer holds it in XOpenDisplay for ever. A display name without a colon is refused by
    // Xlib's parser before any connection is tried, and JUCE then draws as it does on a machine
    // without a display. So this runs before anything of the map or the picture is made.
    void forgoTheDisplay()
    {
       #if JUCE_LINUX || JUCE_BSD
        ::setenv ("DISPLAY", "none", 1);
       #endif
    }

    // A whole number in [low, high] given with `option`, its default when absent; false, with
    // the reason printed, when it is outside.
    bool numberOption (const CommandLine& line, const juce::String& option, int low, int high, int& number)
    {
        // With the option absent `number` is left alone, so the caller's initial value is the
        // default: 2 for --scale, 1 for --layer.
        const auto text = line.value (option);

        if (! text)
            return true;

        const auto value = wholeNumber (*text);

        if (! value || *value < low || *value > high)
        {
            printError ("mapora " + line.command + ": " + option + " takes " + juce::String (low) + "-"
                        + juce::String (high) + ", not '" + *text + "'");
            return false;
        }

        number = *value;
        return true;
    }

    // The picture's map (a file or --protocol, not both) loaded, and where the picture goes;
    // a usage error or the map's own failure, printed, otherwise. Both give exit 2.
    struct PictureRequest
    {
        juce::File output;
        bool jpeg = false;    // by OUT's extension: .jpg or .jpeg; else .png
        // The map files the picture is made from, handed to picturefile along with the output;
        // empty with --protocol.
        juce::Array<juce::File> maps;
        juce::String title;   // the file's name, empty for a protocol's factory map
        int scale = 2;
    };

    bool readRequest (const CommandLine& line, EditorSession& session, PictureRequest& request)
    {
        const auto output = line.value ("--output");

        if (line.has ("--protocol") == (line.positional.size() == 1) || line.positional.size() > 1 || ! output)
        {
            printError (usageOf (line));
            return false;
        }

        if (! numberOption (line, "--scale", 1, 4, request.scale))
            return false;

        if (line.positional.size() == 1)
        {
            const auto file = argumentFile (line.positional[0]);
            request.maps.add (file);
            request.title = file.getFileName();
        }

        if (auto loaded = loadNamedMap (session, line); loaded.failed())
        {
            printError (loaded.getErrorMessage());
            return false;
        }

        request.output = argumentFile (*output);

        if (auto problem = picturefile::check (request.output, request.maps); problem.failed())
        {
            printError (problem.getErrorMessage());
            return false;
        }

        // The file's name says what it holds: a viewer that trusts the name must be able to open
        // it. A name without an ending gets a PNG, as it always has.
        const auto extension = request.output.getFileExtension().toLowerCase();
        request.jpeg = extension == ".jpg" || extension == ".jpeg";

        if (! request.jpeg && extension.isNotEmpty() && extension != ".png")
        {
            printError ("mapora " + line.command + ": --output needs a name ending in .png, .jpg or .jpeg, not '" + *output + "'");
            return false;
        }

        return true;
    }

    int writePicture (const juce::Image& image, const PictureRequest& request)
    {
        juce::MemoryOutputStream encoded;
        juce::JPEGImageFormat jpeg;
        juce::PNGImageFormat png;
        jpeg.setQuality (0.95f);   // the labels' small text stays sharp
        juce::ImageFileFormat& format = request.jpeg ? static_cast<juce::ImageFileFormat&> (jpeg) : png;
        format.writeImageToStream (image, encoded);

        if (auto written = picturefile::write (request.output, encoded.getMemoryBlock(), request.maps); written.failed())
        {
            printError (written.getErrorMessage());
            return operationFailed;
        }

        printOut ("Wrote " + request.output.getFullPathName() + " (" + juce::String (image.getWidth()) + " x "
                  + juce::String (image.getHeight()) + ")");
        return success;
    }
}

int runRender (const CommandLine& line)
{
    forgoTheDisplay();
    FreshSession session;
    PictureRequest request;

    if (! readRequest (line, session, request))
        return usageError;

    SelectionState state;
    int layer = 1;

    if (! numberOption (line, "--layer", 1, ControlIds::layerCount, layer)
        || ! numberOption (line, "--jog-mode", 0, ControlIds::jogModeCount, state.jogMode))
        return usageError;

    state.currentLayer = layer - 1;

    if (const auto bank = line.value ("--bank"))
    {
        if (*bank != "lower" && *bank != "upper")
        {
            printError ("mapora render: --bank takes lower or upper, not '" + *bank + "'");
            return usageError;
        }

        state.upperKnobBank = *bank == "upper";
    }

    return writePicture (drawSurfacePicture (session.model(), state, request.scale), request);
}

int runSheet (const CommandLine& line)
{
    forgoTheDisplay();
    FreshSession session;
    PictureRequest request;

    if (! readRequest (line, session, request))
        return usageError;

    return writePicture (SheetPicture::draw (mapsheet::sheetOf (session.model(), request.title), request.scale), request);
}
}
