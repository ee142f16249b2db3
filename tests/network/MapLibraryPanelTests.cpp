// The map library from the editor, against a real HTTPS server on 127.0.0.1 serving a published,
// signed folder: Ctrl+L opens the window beside the editor; a catalogue added with its key lists
// its maps; the search filters as typed; the preview is drawn from the downloaded map; Open puts
// it into its map after the "Unsaved Changes" question, as one undo step, the status line naming
// it, and the window makes way for the editor; Save As writes it byte for byte; a failed source says why in the window, with no box; the
// catalogues are kept by the model's preferences; Escape closes the window.
#include <gtest/gtest.h>
#include "TestHttpsServer.h"
#include "library/KeptCatalogues.h"
#include "library/LibraryPublish.h"
#include "library/MinisignSignature.h"
#include "library/ui/LibraryPictures.h"
#include "support/LibraryFixtures.h"
#include "support/MaporaProcess.h"
#include "support/PanelHarness.h"

namespace
{
    using Answer = TestHttpsServer::Answer;

    const juce::KeyPress libraryKey ('l', juce::ModifierKeys::commandModifier, 0);

    class LibraryPanel : public PanelHarness
    {
    protected:
        void SetUp() override
        {
            if (! TestHttpsServer::isAvailable())
                GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";

            // A folder published with a key made here, and signed with it.
            ASSERT_EQ (runProgram ("minisign", { "-G", "-W", "-p", "key.pub", "-s", "key.sec" }, keys.get()).status, 0)
                << "the minisign tool is needed (scripts/setup.sh installs it)";
            tarvik::MinisignSecretKey secret;
            ASSERT_TRUE (tarvik::readMinisignSecretKey (keys.file ("key.sec").loadFileAsString(), {}, secret).wasOk());

            tarvik::PublishRequest request;
            request.maps.add (libraryfixtures::writeMap (maps, "drum-pads.mapora", Protocol::usrdefMcp, 9));
            request.folder = site.get();
            request.title = "Drum pads";
            request.uses = "drums pads";
            request.signingKey = &secret;
            std::vector<tarvik::LibraryEntry> published;
            ASSERT_TRUE (tarvik::publishMaps (request, published).wasOk());
            request.maps = { libraryfixtures::writeMap (maps, "studio-hui.mapora", Protocol::usrdefHui) };
            request.title = "Studio HUI";
            request.uses = "hui console";
            ASSERT_TRUE (tarvik::publishMaps (request, published).wasOk());

            TestHttpsServer::Routes routes;
            for (const auto& name : site.contents())
                routes["/maps/" + name] = { fileAnswer (site.file (name)) };
            // Beside it, a catalogue that claims a key but has no signature.
            routes["/unsigned/catalogue.xml"] = { fileAnswer (site.file ("catalogue.xml")) };
            server = std::make_unique<TestHttpsServer> (routes);
            ASSERT_TRUE (server->isRunning());
        }

        static Answer fileAnswer (const juce::File& file)   { Answer a; a.file = file; return a; }

        juce::String address (const juce::String& folder = "maps") const   { return server->baseAddress() + folder + "/catalogue.xml"; }

        // Runs the message loop until the condition holds, for at most 20 s.
        static bool waitFor (std::function<bool()> condition)
        {
            const auto until = juce::Time::getMillisecondCounter() + 20000;

            while (! condition())
            {
                if (juce::Time::getMillisecondCounter() > until)
                    return false;

                settle (20);
            }

            return true;
        }

        MapLibraryComponent& openLibrary()
        {
            press (libraryKey);
            auto* window = panel->parts().windows.getMapLibrary();
            EXPECT_NE (window, nullptr);
            return window->getLibrary();
        }

        void addCatalogue (MapLibraryComponent& library, const juce::String& catalogue, const juce::String& key)
        {
            library.addCatalogue (catalogue, key);
            EXPECT_TRUE (waitFor ([&] { return ! library.isWorking() && ! library.getLibrary().isWaiting (1) && ! library.getLibrary().isWaiting (2); }));
        }

        // A picture of a component as it is on screen, for a person to look at (snapshots/).
        static void keepPicture (juce::Component& c, const juce::String& name)
        {
            const juce::File folder (MAPORA_SNAPSHOT_DIR);
            folder.createDirectory();
            juce::FileOutputStream out (folder.getChildFile (name));
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
        }

        juce::MemoryBlock publishedMap (const juce::String& name) const
        {
            juce::MemoryBlock bytes;
            site.file (name).loadFileAsData (bytes);
            return bytes;
        }

        TempFolder keys, maps, site, saved;
        std::unique_ptr<TestHttpsServer> server;
    };

    TEST_F (LibraryPanel, SearchPreviewOpenAndSaveFromASignedCatalogue)
    {
        build (Protocol::usrdefMcp);
        ASSERT_TRUE (session.choose (ValueListId::number, 2, 7).wasOk());   // unsaved work in the map
        const auto edited = model.getCurrentMap().createXml()->toString();

        auto& library = openLibrary();
        EXPECT_TRUE (panel->parts().windows.getMapLibrary()->isVisible());
        EXPECT_FALSE (panel->isCurrentlyBlockedByAnotherModalComponent()) << "the editor works on beside it";
        press (libraryKey);
        EXPECT_EQ (&panel->parts().windows.getMapLibrary()->getLibrary(), &library) << "Ctrl+L again only brings it to the front";

        addCatalogue (library, address(), keys.file ("key.pub").loadFileAsString());
        EXPECT_EQ (library.getLibrary().sourceLine (1), address() + " (signed): 2 maps");
        EXPECT_EQ (tarvik::keptCatalogues (model.preferences()).size(), 1u) << "kept by the model's preferences";

        // The search filters as it is typed: every word, in any field (the built-in library has
        // drums too, but unsigned).
        library.getSearchBox().setText ("DRUM signed", true);
        // The box tells of its change on the message loop.
        ASSERT_TRUE (waitFor ([&] { return library.getLibrary().search() == library.getSearchBox().getText(); }));
        ASSERT_EQ (library.getLibrary().visibleCount(), 1);
        EXPECT_EQ (library.getLibrary().cellText (0, tarvik::MapLibrary::Column::title), "Drum pads");
        EXPECT_EQ (library.getLibrary().cellText (0, tarvik::MapLibrary::Column::trust), "signed");

        // The preview, drawn from the downloaded map.
        library.getTable().selectRow (0);
        ASSERT_TRUE (waitFor ([&] { return library.getPreview().getPicture().isValid(); })) << library.getPreview().getText();
        const auto published = publishedMap ("drum-pads.mapora");
        const auto expected = librarypictures::surface (*OrvPlus::readMappingData (published.getData(), published.getSize()));
        EXPECT_EQ (library.getPreview().getPicture().getBounds(), expected.getBounds());
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += library.getPreview().getPicture().getPixelAt (x, y) != expected.getPixelAt (x, y);
        EXPECT_EQ (differing, 0);

        // Its whole sheet at a click.
        library.showWholeSheet();
        ASSERT_NE (library.getSheetWindow(), nullptr);
        EXPECT_EQ (library.getSheetWindow()->getSheet().getWidth(), 1240);
        keepPicture (library, "library-signed-preview.png");
        keepPicture (*library.getSheetWindow()->getContentComponent(), "library-sheet.png");

        // Open: the question first, then the map, as one step of the history.
        dialogs.answerReplace = true;
        library.openSelected();
        ASSERT_TRUE (waitFor ([&] { return ! dialogs.replaceQuestions.isEmpty(); }));
        EXPECT_EQ (dialogs.replaceQuestions[0],
                   "The User Define (MCP) map has unsaved changes.\n\nReplace it with \"Drum pads\" from the map library?");
        EXPECT_EQ (model.getProtocol(), Protocol::usrdefMcp);
        EXPECT_EQ (panel->parts().statusLine.getReport(), "Opened \"Drum pads\" from the map library");

        FreshSession reference;
        ASSERT_TRUE (reference.loadFile (site.file ("drum-pads.mapora")).wasOk());
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), reference.model().getCurrentMap().createXml()->toString());
        press (undoKey);
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), edited) << "one undo step puts the edited map back";

        // The map open, the window has made way for the editor. Opened again, it lists the
        // catalogue's maps at once (the downloaded map kept by nobody but the window: fetched again).
        ASSERT_TRUE (waitFor ([&] { return panel->parts().windows.getMapLibrary() == nullptr; }));
        auto& again = openLibrary();
        ASSERT_TRUE (waitFor ([&] { return ! again.isWorking() && ! again.getLibrary().isWaiting (1); }));
        again.getSearchBox().setText ("DRUM signed", true);
        ASSERT_TRUE (waitFor ([&] { return again.getLibrary().search() == again.getSearchBox().getText(); }));
        ASSERT_EQ (again.getLibrary().visibleCount(), 1);
        again.getTable().selectRow (0);

        // Save As: the map's bytes exactly.
        dialogs.chosenFile = saved.file ("mine");
        again.saveSelected();
        ASSERT_TRUE (waitFor ([&] { return saved.file ("mine.mapora").existsAsFile(); }));
        juce::MemoryBlock written;
        saved.file ("mine.mapora").loadFileAsData (written);
        EXPECT_EQ (written, publishedMap ("drum-pads.mapora"));

        EXPECT_TRUE (dialogs.warningTexts.isEmpty()) << dialogs.warningTexts.joinIntoString ("\n");
        again.getSearchBox().setText ({}, true);
        // The box tells of its change on the message loop.
        ASSERT_TRUE (waitFor ([&] { return again.getLibrary().search() == again.getSearchBox().getText(); }));
        EXPECT_EQ (again.getLibrary().visibleCount(), 2 + (int) again.getLibrary().sources()[0].entries.size());
    }

    TEST_F (LibraryPanel, AFailedSourceSaysWhyInTheWindowAndCanBeRemoved)
    {
        build (Protocol::usrdefHui);
        auto& library = openLibrary();
        addCatalogue (library, address(), {});
        addCatalogue (library, address ("unsigned"), keys.file ("key.pub").loadFileAsString());

        EXPECT_EQ (library.getLibrary().sourceLine (1), address() + " (unsigned): 2 maps");
        EXPECT_EQ (library.getLibrary().sourceLine (2), address ("unsigned") + " (key given): Unsigned catalogue refused");
        EXPECT_TRUE (dialogs.warningTexts.isEmpty()) << "no box: the window says it";
        library.getSourceList().selectRow (2);
        keepPicture (library, "library-failed-source.png");

        // The rest of the library stays usable.
        library.getSearchBox().setText ("studio", true);
        // The box tells of its change on the message loop.
        ASSERT_TRUE (waitFor ([&] { return library.getLibrary().search() == library.getSearchBox().getText(); }));
        ASSERT_EQ (library.getLibrary().visibleCount(), 1);
        EXPECT_EQ (library.getLibrary().cellText (0, tarvik::MapLibrary::Column::trust), "unsigned");

        // An address that is not https is refused where it is typed.
        library.addCatalogue ("http://127.0.0.1/catalogue.xml", {});
        EXPECT_EQ (library.getMessage(), "Only https addresses are allowed");

        library.getSourceList().selectRow (2);
        library.removeSelectedSource();
        const auto kept = tarvik::keptCatalogues (model.preferences());
        ASSERT_EQ (kept.size(), 1u);
        EXPECT_EQ (kept[0].address, address());

        // Escape closes the window; the editor is left as it was.
        EXPECT_TRUE (library.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        ASSERT_TRUE (waitFor ([&] { return panel->parts().windows.getMapLibrary() == nullptr; }));
    }
}
