#pragma once

#include "support/TempFolder.h"

#include "firmware/device/MidiInputHandler.h"
#include "firmware/wizard/UpgradeSession.h"
#include "link/VirtualMidiPorts.h"
#include <gtest/gtest.h>

namespace firmwaretest
{
    // Records what an upload reports to its owner.
    struct RecordingOwner : tarvik::UpgradeOwner
    {
        juce::StringArray statusTexts;
        std::vector<std::pair<juce::uint32, juce::uint32>> progress;

        void setStatusText (const juce::String& text) override { statusTexts.add (text); }
        void setUploadProgress (juce::uint32 done, juce::uint32 total) override { progress.emplace_back (done, total); }
    };

    // Waits of a whole upgrade through the wizard's steps, each a few milliseconds; a reply is
    // never missed because the machine is busy (the simulated device's answers are settled
    // before each look).
    inline tarvik::UpgradeTiming quickUpgradeTiming (std::shared_ptr<midiports::VirtualMidiPorts> ports)
    {
        tarvik::UpgradeTiming t;
        t.upload.pollMs = 1;
        t.upload.quietMs = 1;   // no reply comes twice here (the upload fault matrix has those)
        t.upload.settleReplies = [ports] { ports->waitUntilDelivered(); };
        t.upgradeMode.settleMs = 0;
        t.upgradeMode.beforeAttemptMs = 0;
        t.upgradeMode.pauseMs = 0;
        t.upgradeMode.checkMs = 100;   // the device switches on its own thread, late on a loaded machine
        t.portReset.gapMs = 0;
        t.portReset.finalMs = 0;
        t.steps.deviceSearchMs = 20;
        t.steps.beforeActivateMs = 1;
        t.steps.afterUploadMs = 1;
        t.steps.afterSuccessMs = 1;
        t.steps.beforeStepResetMs = 1;
        t.steps.afterStepResetMs = 1;
        t.steps.chooserPauseMs = 1;
        return t;
    }

    // A fresh virtual port system installed as the program's ports for the test (the previous
    // one comes back afterwards), and a folder for firmware files.
    class VirtualPortsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            previous = midiports::install (ports);
            ASSERT_TRUE (folder.isDirectory());
        }

        void TearDown() override
        {
            midiports::install (previous);
        }

        // Short polls, a full allowance of them, and the simulated device's answers settled
        // before every look: a reply never counts as missing because the machine is busy.
        tarvik::UploadTiming settledTiming() const
        {
            tarvik::UploadTiming t;
            t.pollMs = 1;
            t.settleReplies = [p = ports] { p->waitUntilDelivered(); };
            return t;
        }

        // An image of `size` bytes that differ from block to block and from their neighbours.
        juce::MemoryBlock makeImage (size_t size, juce::int64 seed = 1) const
        {
            juce::MemoryBlock image (size);
            juce::Random random (seed);

            for (size_t i = 0; i < size; ++i)
                image[i] = (char) random.nextInt (256);

            return image;
        }

        juce::File writeImage (const juce::MemoryBlock& image, const juce::String& name = "zelvix_v1.bin") const
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (file.replaceWithData (image.getData(), image.getSize()));
            return file;
        }

        std::shared_ptr<midiports::VirtualMidiPorts> ports = std::make_shared<midiports::VirtualMidiPorts>();
        std::shared_ptr<midiports::PortSystem> previous;
        TempFolder scratch { "mapora-firmware-test" };
        const juce::File& folder = scratch.get();
    };
}
