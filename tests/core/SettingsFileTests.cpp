/*
 * Checks what a model leaves in the settings file and what the next one reads back. The second
 * constructor argument decides it: with true the model stores its map tree, map folder and zoom,
 * with false it keeps them only for its own life. Starts of the program are played by models built
 * one after another on the same options. Each must be destroyed before the next is built, since
 * the file is written by then at the latest.
 */
#include <gtest/gtest.h>
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"

namespace
{
    // The product's options with the file moved into a test folder.
    juce::PropertiesFile::Options optionsIn (const TempFolder& folder)
    {
        auto options = Preferences::settingsOptions();
        // The folder name is an absolute path, which getDefaultFile takes as it stands instead of
        // placing it under the system's shared settings folder.
        options.folderName = folder.get().getChildFile ("Tarvik/ZVX").getFullPathName();
        return options;
    }

    TEST (SettingsFile, ProductOptions)
    {
        const auto options = Preferences::settingsOptions();
        EXPECT_EQ (options.applicationName, "ZVX");
        EXPECT_EQ (options.folderName, "Tarvik/ZVX");
        EXPECT_EQ (options.filenameSuffix, ".conf");
        EXPECT_TRUE (options.commonToAllUsers);
        EXPECT_FALSE (options.ignoreCaseOfKeyNames);
        EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
        EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsCompressedBinary);

       #if JUCE_LINUX
        EXPECT_EQ (options.getDefaultFile(), juce::File ("/var/Tarvik/ZVX/ZVX.conf"));
       #endif
    }

    TEST (SettingsFile, DestroyedProcessModelStoresTheWholeTree)
    {
        TempFolder folder;
        const auto options = optionsIn (folder);
        const auto file = options.getDefaultFile();
        // Stops the test before anything is written if the options still point outside the test
        // folder.
        ASSERT_TRUE (file.isAChildOf (folder.get()));

        // Held by pointer so that the test can choose the moment of destruction, which is when the
        // file is expected.
        auto model = std::make_unique<OrvPlus> (options, true);
        model->selectProtocol (Protocol::logic);
        model->rewriteDerivedProperties (false);
        model->setControlValue (3, 101);
        // The text must be taken now, as the model is gone when the file is compared.
        const auto tree = model->getRoot().createXml()->toString();

        EXPECT_FALSE (file.exists());
        model.reset();
        ASSERT_TRUE (file.existsAsFile());

        // Compressed: the tree's text does not appear in the file.
        EXPECT_FALSE (file.loadFileAsString().contains ("<modes"));

        juce::PropertiesFile stored (file, options);
        // Neither folder nor zoom was chosen, so the tree is the only entry.
        EXPECT_EQ (stored.getAllProperties().size(), 1);
        auto xml = stored.getXmlValue ("modes");
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->toString(), tree);

        const auto modes = juce::ValueTree::fromXml (*xml);
        EXPECT_EQ (modes.getNumChildren(), 5);
        EXPECT_EQ (modes[MappingIds::current].toString(), "logic");
        // Child 1 is the logic map that was edited above, so the value 101 is looked for there.
        EXPECT_EQ ((int) getControl (modes.getChild (1), 3)[MappingIds::value], 101);
    }

    TEST (SettingsFile, AModelOfItsOwnWritesNothing)
    {
        TempFolder folder;

        {
            // The values can be read back while this model lives, but its destruction must leave
            // the folder empty.
            OrvPlus model (optionsIn (folder), false);
            model.selectProtocol (Protocol::logic);
            model.preferences().rememberMapFolder (folder.get());
            EXPECT_EQ (model.preferences().lastMapFolder(), folder.get()) << "remembered for its own life";
            model.preferences().keepZoom (150);
            EXPECT_EQ (model.preferences().keptZoom(), 150);
        }

        EXPECT_TRUE (folder.contents().isEmpty());
    }

    TEST (SettingsFile, TheFolderOfTheLastMapFileIsKeptForTheNextStart)
    {
        TempFolder folder;
        const auto maps = folder.file ("my maps");

        {
            // The inner block destroys this model, and so stores its folder, before `next` reads
            // the file.
            OrvPlus first (optionsIn (folder), true);
            EXPECT_EQ (first.preferences().lastMapFolder(), juce::File()) << "none at the first start";
            first.preferences().rememberMapFolder (maps);
        }

        OrvPlus next (optionsIn (folder), true);
        EXPECT_EQ (next.preferences().lastMapFolder(), maps);
    }

    TEST (SettingsFile, TheZoomIsKeptForTheNextStartOnlyOnceChosen)
    {
        TempFolder folder;

        {
            OrvPlus first (optionsIn (folder), true);
            EXPECT_EQ (first.preferences().keptZoom(), std::nullopt) << "none at the first start";
        }

        {
            OrvPlus second (optionsIn (folder), true);
            // The first start must not have stored a default zoom, or this one would find a number
            // here.
            EXPECT_EQ (second.preferences().keptZoom(), std::nullopt) << "a start without a choice keeps none";
            second.preferences().keepZoom (175);
        }

        {
            OrvPlus third (optionsIn (folder), true);
            EXPECT_EQ (third.preferences().keptZoom(), 175);
            // Changes the folder only; the zoom of 175 must survive when the file is written
            // again.
            third.preferences().rememberMapFolder (folder.file ("maps"));
        }

        // Kept through a start that changed something else, beside the tree and the folder.
        OrvPlus fourth (optionsIn (folder), true);
        EXPECT_EQ (fourth.preferences().keptZoom(), 175);
        EXPECT_EQ (fourth.preferences().lastMapFolder(), folder.file ("maps"));
    }
}
