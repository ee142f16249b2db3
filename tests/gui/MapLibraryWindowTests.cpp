// The map library's window over the editor, with the built-in maps only: Escape closes it from
// the search box, where the keyboard is when it opens; Open closes it once the map is open, and
// leaves it open when the user keeps the map they had; every column but Uses shows its texts
// whole at the window's first size, and a built-in map says "built-in" once.
#include <gtest/gtest.h>
#include "support/PanelHarness.h"

namespace
{
    using Column = tarvik::MapLibrary::Column;

    const juce::KeyPress libraryKey ('l', juce::ModifierKeys::commandModifier, 0);

    class LibraryWindow : public PanelHarness
    {
    protected:
        MapLibraryWindow* window()   { return panel->parts().windows.getMapLibrary(); }

        MapLibraryComponent& openLibrary()
        {
            press (libraryKey);
            EXPECT_NE (window(), nullptr);
            return window()->getLibrary();
        }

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

        // The library at its first size, for a person to look at (snapshots/).
        static void keepPicture (juce::Component& c, const juce::String& name)
        {
            const juce::File folder (MAPORA_SNAPSHOT_DIR);
            folder.createDirectory();
            juce::FileOutputStream out (folder.getChildFile (name));
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
        }
    };

    TEST_F (LibraryWindow, EscapeClosesItFromTheSearchBoxAndFromTheList)
    {
        build (Protocol::usrdefMcp);

        for (const bool fromTheList : { false, true })
        {
            auto& library = openLibrary();
            juce::Component* focused = &library.getSearchBox();

            if (fromTheList)
            {
                library.getTable().selectRow (0);
                focused = &library.getTable();
            }

            // What the window does with the key wherever it is pressed: the focused child first,
            // then its parents, as JUCE hands it on.
            bool kept = false;
            for (auto* c = focused; c != nullptr && ! kept; c = c->getParentComponent())
                kept = c->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

            EXPECT_TRUE (kept);
            EXPECT_TRUE (waitFor ([&] { return window() == nullptr; })) << (fromTheList ? "from the list" : "from the search box");
        }
    }

    TEST_F (LibraryWindow, OpenClosesItOnceTheMapIsOpen)
    {
        build (Protocol::usrdefMcp);
        ASSERT_TRUE (session.choose (ValueListId::number, 2, 7).wasOk());   // unsaved work in the map
        const auto edited = model.getCurrentMap().createXml()->toString();

        // Kept: the user said no to the question, the window stays for another choice.
        auto& library = openLibrary();
        library.getTable().selectRow (0);
        dialogs.answerReplace = false;
        library.openSelected();
        ASSERT_TRUE (waitFor ([&] { return ! dialogs.replaceQuestions.isEmpty(); }));
        settle (100);
        ASSERT_NE (window(), nullptr) << "the user kept the map they had";
        EXPECT_EQ (model.getCurrentMap().createXml()->toString(), edited);

        dialogs.answerReplace = true;
        library.openSelected();
        EXPECT_TRUE (waitFor ([&] { return window() == nullptr; })) << "the map is open: the editor shows it";
        EXPECT_NE (model.getCurrentMap().createXml()->toString(), edited);
        EXPECT_TRUE (panel->parts().statusLine.getReport().startsWith ("Opened \""));
    }

    TEST_F (LibraryWindow, EveryColumnButUsesShowsItsTextsWholeAndTheSourceIsSaidOnce)
    {
        build (Protocol::usrdefMcp);
        auto& library = openLibrary();
        auto& table = library.getTable();
        auto& maps = library.getLibrary();
        ASSERT_GT (maps.visibleCount(), 0);

        for (int c = 0; c < tarvik::MapLibrary::columnCount; ++c)
        {
            const auto column = (Column) c;
            const auto width = table.getHeader().getColumnWidth (c + 1);

            if (column == Column::uses)
            {
                EXPECT_GE (width, 80) << "Uses takes what is left";
                continue;
            }

            for (int row = 0; row < maps.visibleCount(); ++row)
                EXPECT_GE (width, LibraryTable::roomFor (maps.cellText (row, column)))
                    << tarvik::MapLibrary::columnName (column) << ": \"" << maps.cellText (row, column) << "\" is cut";
        }

        EXPECT_LE (table.getHeader().getTotalWidth(), table.getViewport()->getMaximumVisibleWidth())
            << "the columns fit in the list: nothing hides to the right";

        for (int row = 0; row < maps.visibleCount(); ++row)
        {
            EXPECT_EQ (maps.cellText (row, Column::source), "");
            EXPECT_EQ (maps.cellText (row, Column::trust), "built-in");
        }

        keepPicture (library, "library-window.png");
    }
}
