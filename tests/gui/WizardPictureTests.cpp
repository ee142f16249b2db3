// Pictures of the wizard in its window after each step, and of its two choosers, written to
// the snapshot folder (wizard-*.png) for a person to look at.
#include "support/WizardHarness.h"
#include "firmware/wizard/ui/FirmwareSelectComponent.h"
#include "firmware/wizard/ui/FirmwareUpgradeWizard.h"

using namespace tarvik;
using namespace wizardtest;

namespace
{
    // Takes a simulated device through a whole offline upgrade in a real window and saves a
    // picture after each step. The step methods are called directly and in order, since each
    // builds on the state the one before it left. The upload needs another way: its call returns
    // only when the upgrade is over, so a timer that fires while it runs takes the pictures of the
    // half-filled and the full bar. At the end the device must hold the image, so the pictures
    // show an upgrade that really happened.
    class WizardPictures : public WizardTest {};

    TEST_F (WizardPictures, OfEveryStepAndTheChoosers)
    {
        const auto folderOut = juce::File (MAPORA_SNAPSHOT_DIR);
        ASSERT_TRUE (folderOut.createDirectory().wasOk());

        // The full bar is held long enough to be pictured.
        wizards.timing.steps.beforeStepResetMs = 400;
        plugZelvix();
        // 30 blocks of 512 bytes, 15360 in all. The load step picks this file up as the user's
        // choice, and the last device check compares against it.
        dialogs.defaultFile = writeImage (30 * 512);
        // The false makes the wizard offline, so its fourth step loads the file above and needs no
        // server.
        FirmwareUpgradeWindow window (std::make_unique<FirmwareUpgradeComponent> (wizards, ProductId (179), false), nullptr);
        window.setVisible (true);
        auto& shown = window.getWizard();

        const auto write = [&] (const juce::Image& image, const juce::String& name)
        {
            auto file = folderOut.getChildFile (name + ".png");
            // A JUCE file stream appends to an existing file, so an old picture would otherwise
            // stay in front of the new one.
            file.deleteFile();
            juce::FileOutputStream out (file);
            EXPECT_TRUE (out.openedOk());
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        };

        const auto shoot = [&] (juce::Component& c, const juce::String& name)
        {
            // The progress bar glides to its value on a timer of its own.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
            write (c.createComponentSnapshot (c.getLocalBounds()), name);
        };

        shoot (shown, "wizard-0-start");
        {
            tarvik::DeviceSelectComponent chooser;
            chooser.setSize (300, 200);
            shoot (chooser, "wizard-chooser-connect");
        }
        shown.connect();
        shoot (shown, "wizard-1-connected");
        shown.erase();
        shoot (shown, "wizard-2-erased");
        {
            tarvik::DeviceSelectComponent chooser (upgradePortName);
            shoot (chooser, "wizard-chooser-activate");
        }
        shown.activate();
        shoot (shown, "wizard-3-activated");
        shown.obtainFirmware();
        shoot (shown, "wizard-4-loaded");

        // Half-way through the upload, then done (the bar full), then back at the start.
        bool shotHalfWay = false, shotFull = false;
        double fullSince = 0;
        Ticker watcher;
        // Calls write and not shoot: shoot runs the message loop for 600 ms, which inside a timer
        // callback would let the upgrade move on before the picture is taken.
        watcher.tick = [&]
        {
            const auto progress = shown.getProgress();

            // The upload covers 0.8 to 1.0, so 0.84 means a fifth of it is done. The first tick
            // past that point takes the picture.
            if (! shotHalfWay && progress > 0.84 && progress < 1.0
                && shown.getStatusLabel().getText() == "Installing...")
            {
                shotHalfWay = true;
                write (shown.createComponentSnapshot (shown.getLocalBounds()), "wizard-5-uploading");
            }
            else if (! shotFull && progress == 1.0 && shown.getStep() == 4)
            {
                // Once the bar has caught up with its value.
                const auto now = juce::Time::getMillisecondCounterHiRes();

                // Zero means the bar has not been seen full yet; the first full tick starts the
                // clock.
                if (fullSince == 0)
                    fullSince = now;

                // These 250 ms must stay well below the 400 ms for which the full bar is held, or
                // the step resets before the picture is taken.
                if (now - fullSince < 250)
                    return;

                shotFull = true;
                write (shown.createComponentSnapshot (shown.getLocalBounds()), "wizard-6-upgraded");
            }
        };
        watcher.startTimer (1);
        shown.upgrade();
        watcher.stopTimer();
        shoot (shown, "wizard-7-back-at-start");
        // Both flags are checked because a missed moment would otherwise only show as a missing or
        // outdated picture.
        EXPECT_TRUE (shotHalfWay);
        EXPECT_TRUE (shotFull);
        EXPECT_TRUE (deviceHolds (dialogs.defaultFile.value()));

        const auto catalogue = juce::ValueTree::fromXml ("<firmwares>"
                                                         "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.06\" fw=\"a.bin\"/>"
                                                         "<firmware pid=\"179\" name=\"Zelvix\" version=\"1.05\" fw=\"b.bin\"/>"
                                                         "</firmwares>");
        FirmwareSelectComponent versions (catalogue);
        shoot (versions, "wizard-chooser-version");
    }
}
