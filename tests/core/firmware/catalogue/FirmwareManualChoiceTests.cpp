#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareRetrieval.h"
#include "firmware/device/MidiInputHandler.h"
#include "firmware/device/ProductId.h"
#include "support/TempFolder.h"

namespace
{
    class FirmwareManualChoice : public ::testing::Test
    {
    protected:
        juce::File writeImage (const juce::String& name, size_t size) const
        {
            juce::MemoryBlock image (size);
            image.fillWith (0x5a);
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (file.replaceWithData (image.getData(), image.getSize()));
            return file;
        }

        TempFolder scratch { "mapora-manual-choice" };
        const juce::File& folder = scratch.get();
    };

    TEST_F (FirmwareManualChoice, TheRulesSeeTheNameLowerCasedAndTrimmed)
    {
        struct Case { const char* name; int product; bool fits; };

        const Case cases[] {
            { "ZELVIX_V1.05.BIN ", 179, true },
            { "Zelvix_v1.05.bin", 179, true },
            { "orvane_j_v1.05.bin", 179, false },
            { "Tessik_12K_Kit_V2.bin", 111, false },
            { "Tessik_12K_Kit_V2.bin", 133, true },
            { "anything.bin", 170, true },
        };

        for (auto& c : cases)
        {
            const auto file = folder.getChildFile (c.name);
            ASSERT_EQ (file.getFileName(), juce::String (c.name));
            EXPECT_EQ (tarvik::firmwareFileFits (file, tarvik::ProductId (c.product)), c.fits) << c.name << " for " << c.product;
        }
    }

    TEST_F (FirmwareManualChoice, AFittingFileIsLoadedAndAnotherLeavesTheImageAsItWas)
    {
        tarvik::UpgradeOwner owner;
        tarvik::MidiInputHandler handler (owner, tarvik::ProductId (179));

        const auto fitting = writeImage ("ZELVIX_V1.05.BIN ", 2048);
        const auto other = writeImage ("orvane_j_v1.05.bin", 1024);

        EXPECT_TRUE (tarvik::loadChosenFirmwareFile (fitting, handler).wasOk());
        EXPECT_EQ (handler.getImageSize(), 2048u);

        EXPECT_EQ (tarvik::loadChosenFirmwareFile (other, handler).getErrorMessage(),
                   juce::String (juce::CharPointer_UTF8 ("Not the matching firmware!\n"
                       "Zelvix firmware files are named zelvix_\xe2\x80\xa6.bin; this file is orvane_j_v1.05.bin.")));
        EXPECT_EQ (handler.getImageSize(), 2048u);
        EXPECT_EQ (handler.getFirmwareFile(), fitting);
    }
}
