// The editor's zoom in a real main window on the display: the keys step JUCE's global scale,
// the X window grows with it while the panel keeps its own size, a zoom the screen cannot hold
// falls back to the largest that fits, and the choice is kept for the next start. The display
// is xvfb-run's 1280 x 1024 (no window manager, so no frame).
#include <gtest/gtest.h>
#include "app/MainWindow.h"
#include "app/MaporaLookAndFeel.h"
#include "editor/ui/EditorPanel.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

#if ! JUCE_WINDOWS
// The bounds of a window as X has them, in the screen's own pixels (at the end of the file: Xlib's
// macros clash with JUCE's names).
static juce::Rectangle<int> xWindowBounds (void* nativeHandle);

namespace
{
    juce::PropertiesFile::Options settingsIn (const TempFolder& folder)
    {
        auto options = Preferences::settingsOptions();
        options.folderName = folder.get().getChildFile ("Tarvik/ZVX").getFullPathName();
        return options;
    }

    // The editor's window over a model that keeps its settings in `folder`, as the program's does.
    struct ZoomedEditor
    {
        explicit ZoomedEditor (const TempFolder& folder)
            : model (settingsIn (folder), true), session (model)
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&look);
            window = std::make_unique<MainWindow> ("Zelvix Mapora zoom", session);
            panel = dynamic_cast<ContentComponent*> (window->getContentComponent());
            settle (300);
        }

        ~ZoomedEditor()
        {
            window = nullptr;
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        void press (int code, juce::ModifierKeys modifiers = juce::ModifierKeys::ctrlModifier)
        {
            panel->keyPressed (juce::KeyPress (code, modifiers, 0));
            settle (100);
        }

        // The X window's size in the screen's own pixels, as X has it.
        juce::Rectangle<int> xWindow() const
        {
            return xWindowBounds (window->getPeer()->getNativeHandle());
        }

        MaporaLookAndFeel look;
        OrvPlus model;
        EditorSession session;
        std::unique_ptr<MainWindow> window;
        ContentComponent* panel = nullptr;
    };

    TEST (ZoomWindow, KeysStepTheZoomAndTheWindowGrowsWithIt)
    {
        TempFolder folder;
        ZoomedEditor editor (folder);
        ASSERT_NE (editor.panel, nullptr);
        EXPECT_EQ (EditorZoom::current(), 100) << "nothing kept, the display's scale is 1";
        EXPECT_EQ (editor.xWindow().getWidth(), 701);

        struct Step { int code; juce::ModifierKeys modifiers; int zoom; int width, height; const char* report; };
        const auto ctrl = juce::ModifierKeys::ctrlModifier;
        const auto ctrlShift = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
        const Step steps[] {
            { '=', ctrl, 125, 876, 845, "Zoom 125 %" },
            { '+', ctrlShift, 150, 1052, 1014, "Zoom 150 %" },
            // 1183 x 1183 at 175 % is higher than the screen.
            { juce::KeyPress::numberPadAdd, ctrl, 150, 1052, 1014, "Zoom 175 % does not fit this screen: 150 %" },
            { '-', ctrl, 125, 876, 845, "Zoom 125 %" },
            { juce::KeyPress::numberPadSubtract, ctrl, 100, 701, 676, "Zoom 100 %" },
            { '-', ctrl, 100, 701, 676, "Zoom 100 %" },
            { '=', ctrl, 125, 876, 845, "Zoom 125 %" },
            { '0', ctrl, 100, 701, 676, "Zoom 100 %" },
        };

        for (const auto& s : steps)
        {
            editor.press (s.code, s.modifiers);
            const auto x = editor.xWindow();
            EXPECT_EQ (EditorZoom::current(), s.zoom) << s.report;
            EXPECT_EQ (x.getWidth(), s.width) << s.report;
            EXPECT_EQ (x.getHeight(), s.height) << s.report;
            EXPECT_EQ (editor.panel->getBounds(), juce::Rectangle<int> (0, 0, 701, 676)) << "the panel keeps its own size";
            EXPECT_EQ (editor.panel->parts().statusLine.getReport(), s.report);
            EXPECT_TRUE (editor.panel->parts().statusLine.isReportShown());

            // On the screen whole.
            EXPECT_TRUE (juce::Rectangle<int> (0, 0, 1280, 1024).contains (x)) << s.report << ": " << x.toString();
        }

        // Without Ctrl the keys are not the zoom's.
        editor.press ('=', {});
        EXPECT_EQ (EditorZoom::current(), 100);
    }

    TEST (ZoomWindow, TheChoiceIsKeptAndTheNextStartFitsItToTheScreen)
    {
        TempFolder folder;

        {
            ZoomedEditor first (folder);
            first.press ('=');
            EXPECT_EQ (EditorZoom::current(), 125);
        }

        {
            ZoomedEditor second (folder);
            EXPECT_EQ (EditorZoom::current(), 125) << "the kept zoom at start";
            EXPECT_EQ (second.xWindow().getWidth(), 876);
            EXPECT_FALSE (second.panel->parts().statusLine.isReportShown()) << "nothing to say when it fits";
            second.model.preferences().keepZoom (200);   // as kept on a larger screen
        }

        ZoomedEditor third (folder);
        EXPECT_EQ (EditorZoom::current(), 150);
        EXPECT_EQ (third.xWindow().getHeight(), 1014);
        EXPECT_EQ (third.panel->parts().statusLine.getReport(), "Zoom 200 % does not fit this screen: 150 %");
    }

    TEST (ZoomWindow, APanelOutsideAWindowIgnoresTheKeys)
    {
        TempFolder folder;
        OrvPlus model (settingsIn (folder), false);
        EditorSession session (model);
        ContentComponent panel (session);

        panel.keyPressed (juce::KeyPress ('=', juce::ModifierKeys::ctrlModifier, 0));
        EXPECT_EQ (EditorZoom::current(), 100);
        EXPECT_EQ (model.preferences().keptZoom(), std::nullopt);
    }
}

#include <X11/Xlib.h>

static juce::Rectangle<int> xWindowBounds (void* nativeHandle)
{
    auto* display = XOpenDisplay (nullptr);
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle), &attributes);
    XCloseDisplay (display);
    return { attributes.x, attributes.y, attributes.width, attributes.height };
}
#endif
