// Windows that the window manager (or any X client) asks to close, as its close button does:
// the file chooser ends as Cancel does and the tooltip goes, where JUCE's own windows ignore
// the request. And a relative path typed into the chooser's path box.
#include <gtest/gtest.h>
#include "editor/ui/ClosableTooltipWindow.h"
#include "model/ui/LocalFileChooser.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace
{

    struct ChooserWindow : ::testing::Test
    {
        ChooserWindow()
        {
            temp.get().getChildFile ("maps").createDirectory();
            temp.write ("a.mapora", "<map/>");
        }

        TempFolder temp;
        juce::WildcardFileFilter filter { "*.mapora", {}, {} };
        juce::FileBrowserComponent browser { juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                             temp.get(), &filter, nullptr };
        ClosableChooserBox box { "Load Mapping", browser, false };
    };

    TEST_F (ChooserWindow, TheCloseButtonEndsTheChooserAsCancelDoes)
    {
        int result = -1;
        box.centreWithDefaultSize (nullptr);
        box.setVisible (true);
        box.enterModalState (true, juce::ModalCallbackFunction::create ([&] (int r) { result = r; }), false);
        settle (50);
        ASSERT_TRUE (box.isCurrentlyModal());
        ASSERT_NE (box.getPeer(), nullptr);

        // What the peer does when the window manager's WM_DELETE_WINDOW arrives.
        box.getPeer()->handleUserClosingWindow();
        settle (50);

        EXPECT_FALSE (box.isCurrentlyModal());
        EXPECT_FALSE (box.isVisible());
        EXPECT_EQ (result, 0) << "as Cancel: no file";
    }

    TEST_F (ChooserWindow, ARelativePathInThePathBoxIsReadAgainstTheShownFolder)
    {
        auto* pathBox = box.pathBox();
        ASSERT_NE (pathBox, nullptr);
        ASSERT_EQ (browser.getRoot(), temp.get());

        pathBox->setText ("maps", juce::sendNotificationSync);
        EXPECT_EQ (browser.getRoot(), temp.get().getChildFile ("maps"));

        pathBox->setText ("..", juce::sendNotificationSync);
        EXPECT_EQ (browser.getRoot(), temp.get());

        // A folder that is not there: the chooser stays in the nearest one that is.
        pathBox->setText ("abc", juce::sendNotificationSync);
        EXPECT_EQ (browser.getRoot(), temp.get());

        pathBox->setText (temp.get().getChildFile ("maps").getFullPathName(), juce::sendNotificationSync);
        EXPECT_EQ (browser.getRoot(), temp.get().getChildFile ("maps")) << "an absolute path as before";
    }

    TEST (TooltipWindow, TheCloseButtonHidesTheTip)
    {
        ClosableTooltipWindow tips (nullptr, 0);
        tips.displayTip ({ 100, 100 }, "Port: Tarvik Zelvix MIDI");
        settle (50);
        ASSERT_TRUE (tips.isVisible());
        ASSERT_NE (tips.getPeer(), nullptr);

        tips.getPeer()->handleUserClosingWindow();
        settle (50);
        EXPECT_FALSE (tips.isVisible());
    }
}
