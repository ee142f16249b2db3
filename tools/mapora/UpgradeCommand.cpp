#include "CommandArguments.h"
#include "CommandOpening.h"
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "firmware/wizard/UpgradeSession.h"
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

    // The image to upload: the file given, or the newest release the server offers.
    tarvik::UpgradeResult loadImage (tarvik::UpgradeSession& session, const CommandLine& line)
    {
        if (const auto firmwareFile = line.value ("--file"))
            return session.loadFirmwareFile (argumentFile (*firmwareFile));

        // Online, the newest release comes first in the catalogue, as the wizard's automatic
        // choice takes it.
        const auto server = line.value ("--server").value_or (tarvik::firmwareServerBase());
        juce::ValueTree catalogue (tarvik::CatalogueIds::firmwares);

        if (auto fetched = session.fetchCatalogue (catalogue, server); fetched.failed())
            return tarvik::UpgradeResult::from (fetched, tarvik::UpgradeFailureKind::downloadFailed);

        const auto release = catalogue.getChild (0);
        printOut ("Downloading " + release[tarvik::CatalogueIds::name].toString() + " V"
                  + release[tarvik::CatalogueIds::version].toString() + "...");

        // An image that fails the digest its release publishes is refused here, before the device
        // is asked for anything.
        return session.downloadRelease (release, server);
    }

    // Upgrade mode, then the upload to the device's upgrade port.
    tarvik::UpgradeResult upgradeDevice (tarvik::UpgradeSession& session, ConsoleProgress& progress)
    {
        printOut ("Entering firmware upgrade mode...");
        session.enterUpgradeMode();

        const auto upgradePort = tarvik::UpgradeSession::firstUpgradePort();

        if (upgradePort.isEmpty())
            return tarvik::UpgradeResult::fail (tarvik::UpgradeFailureKind::targetNotFound, tarvik::upgradetext::cannotFindTarget);

        if (auto activated = session.activate (upgradePort); activated.failed())
            return activated;

        const auto result = session.upload();
        progress.finishLine();
        return result;
    }

    int upgrade (const juce::String& port, const CommandLine& line, Simulation& simulation)
    {
        ConsoleProgress progress;
        tarvik::UpgradeSession session (progress, tarvik::ProductId());

        // The product comes from the port's name, as in the wizard's Connect step.
        if (auto connected = session.connect (port); connected.failed())
            return fail (connected.getErrorMessage());

        printOut ("Device: " + session.getProduct().displayName());

        if (auto loaded = loadImage (session, line); loaded.failed())
            return fail (loaded.getErrorMessage());

        // Check the image before anything is asked of the device.
        if (auto checked = session.checkImage(); checked.failed())
            return fail (checked.getErrorMessage());

        if (auto upgraded = upgradeDevice (session, progress); upgraded.failed())
            return fail (upgraded.getErrorMessage());

        if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
            return fail (logProblem);

        progress.complete();
        printOut (tarvik::upgradetext::upgraded);

        for (const auto& held : simulation.describeFirmware())
            printOut (held);

        return success;
    }
}

int runUpgrade (const CommandLine& line)
{
    const auto port = line.value ("--port");
    const auto firmwareFile = line.value ("--file");
    const bool online = line.has ("--online");

    if (! line.positional.isEmpty() || ! port || firmwareFile.has_value() == online)
        return refuse (usageOf (line));

    return withSimulation (line, [&] (Simulation& simulation) { return upgrade (*port, line, simulation); });
}
}
