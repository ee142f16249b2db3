#include "Commands.h"
#include "Simulation.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareRetrieval.h"
#include "firmware/MidiInputHandler.h"
#include "firmware/UpgradeMode.h"
#include "link/MidiPorts.h"
#include "model/LocalFiles.h"
#include <unistd.h>

namespace mapora
{
namespace
{
    // Shows the upload's status and progress: a bar that redraws itself on a terminal, plain
    // lines otherwise (a log, a pipe).
    class ConsoleProgress : public tarvik::UpgradeOwner
    {
    public:
        ConsoleProgress() : terminal (isatty (STDOUT_FILENO) != 0) {}

        // Ends the redrawn bar's line before anything else is printed.
        void finishLine()
        {
            if (terminal && drewBar)
                std::cout << "\n" << std::flush;

            drewBar = false;
        }

        void setStatusText (const juce::String& text) override
        {
            status = text;

            if (! terminal)
                printOut (text);
            else
                draw();
        }

        void setUploadProgress (juce::uint32 done, juce::uint32 total) override
        {
            const auto percent = total == 0 ? 0 : (int) juce::jmin<juce::uint64> (100, (juce::uint64) done * 100 / total);

            if (percent == lastPercent)
                return;

            lastPercent = percent;

            if (terminal)
            {
                draw();
            }
            else if (percent / 10 > lastPrintedTenth)
            {
                lastPrintedTenth = percent / 10;
                printOut ("progress " + juce::String (percent) + "%");
            }
        }

        void complete()
        {
            setUploadProgress (1, 1);
            finishLine();
        }

    private:
        void draw()
        {
            constexpr int width = 40;
            const auto filled = juce::jmax (0, lastPercent) * width / 100;
            std::cout << "\r[" << juce::String::repeatedString ("#", filled)
                      << juce::String::repeatedString (" ", width - filled) << "] "
                      << juce::String (juce::jmax (0, lastPercent)).paddedLeft (' ', 3) << "%  "
                      << status.paddedRight (' ', 16) << std::flush;
            drewBar = true;
        }

        const bool terminal;
        bool drewBar = false;
        int lastPercent = -1;
        int lastPrintedTenth = -1;
        juce::String status;
    };

    juce::String firstUpgradePort()
    {
        for (const auto& name : midiports::ports().getOutputNames())
            if (name.contains (tarvik::upgradePortName))
                return name;

        return {};
    }

    int fail (const juce::String& text)
    {
        printError (text);
        return operationFailed;
    }
}

int runUpgrade (const CommandLine& line)
{
    const auto port = line.value ("--port");
    const auto firmwareFile = line.value ("--file");
    const bool online = line.has ("--online");

    if (! line.positional.isEmpty() || ! port || firmwareFile.has_value() == online)
    {
        printError ("usage: mapora upgrade --port NAME (--file FW.bin | --online) [--server URL] [--simulate [--wire-log FILE]]");
        return usageError;
    }

    Simulation simulation (line);

    if (simulation.getProblem().isNotEmpty())
    {
        printError (simulation.getProblem());
        return usageError;
    }

    // The product comes from the port's name, as in the wizard's Connect step.
    const auto product = tarvik::ProductId::fromPortName (*port);

    if (! product.isKnown())
        return fail (port->containsWholeWord (tarvik::upgradePortName)
                         ? "It looks like your device is already in firmware upgrade mode. \nPlease turn off and turn on the device and try again."
                         : "This device is not able to be upgraded by this software.");

    printOut ("Device: " + product.displayName());

    ConsoleProgress progress;
    tarvik::MidiInputHandler handler (progress, product);

    if (firmwareFile)
    {
        const auto image = juce::File::getCurrentWorkingDirectory().getChildFile (*firmwareFile);

        // A FIFO or a device would block the read or never end; an unreadable file is as
        // unusable as a missing one.
        if (! isRegularFile (image) || ! juce::FileInputStream (image).openedOk())
            return fail ("Cannot read the firmware file " + image.getFullPathName());

        if (auto loaded = tarvik::loadChosenFirmwareFile (image, handler); loaded.failed())
            return fail (loaded.getErrorMessage());
    }
    else
    {
        // Online, the newest release comes first in the catalogue, as the wizard's automatic
        // choice takes it.
        const auto server = line.value ("--server").value_or (tarvik::firmwareServerBase());
        juce::ValueTree catalogue (tarvik::CatalogueIds::firmwares);

        if (auto fetched = tarvik::fetchFirmwareCatalogue (product.get(), catalogue, server); fetched.failed())
            return fail (fetched.getErrorMessage());

        const auto release = catalogue.getChild (0);
        printOut ("Downloading " + release[tarvik::CatalogueIds::name].toString() + " V"
                  + release[tarvik::CatalogueIds::version].toString() + "...");

        if (auto downloaded = tarvik::downloadFirmware (tarvik::firmwareFileAddress (release, server), handler);
            downloaded.failed())
            return fail (downloaded.getErrorMessage());
    }

    // Check the image before anything is asked of the device.
    if (handler.getImageSize() < tarvik::minimumImageSize || handler.getImageSize() > tarvik::maximumImageSize)
        return fail ("Firmware Error!");

    printOut ("Entering firmware upgrade mode...");
    tarvik::enterUpgradeMode (*port, product);

    const auto upgradePort = firstUpgradePort();

    if (upgradePort.isEmpty())
        return fail ("Warning: Cannot find target unit!");

    handler.openDevices (upgradePort);

    if (! handler.areDevicesOpen())
        return fail ("Could not open the selected MIDI input device: " + upgradePort);

    const auto result = handler.uploadFirmware();
    handler.closeDevices();
    progress.finishLine();

    if (result.failed())
        return fail (result.getErrorMessage());

    if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
        return fail (logProblem);

    progress.complete();
    printOut ("Your firmware has been upgraded!");

    for (const auto& held : simulation.describeFirmware())
        printOut (held);

    return success;
}
}
