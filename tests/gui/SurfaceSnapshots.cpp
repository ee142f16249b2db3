// Renders the panel with its surface under each protocol to PNG files for a person to look at
// (MAPORA_SNAPSHOT_DIR). Checks only what a picture must show at all: the background between the
// buttons and a lit selection drawn in a light blue (the look-and-feel shades 0xff6fbfff).
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "editor/ui/EditorPanel.h"
#include "surface/ui/SurfacePicture.h"
#include "surface/ui/SurfaceFrame.h"

namespace
{
    TEST (SurfaceSnapshots, EachProtocolRendersToPng)
    {
        const juce::File folder (MAPORA_SNAPSHOT_DIR);
        ASSERT_TRUE (folder.createDirectory());

        for (int p = 0; p < protocolCount; ++p)
        {
            FreshSession session;
            session.chooseProtocol ((Protocol) p);
            ContentComponent panel (session);

            // A selected channel button shows the selection colour.
            panel.parts().surface.channelButton (0).triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

            const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
            const auto file = folder.getChildFile ("panel-" + toKey ((Protocol) p) + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));

            // (100, 180) lies between the buttons on the rounded grey panel.
            EXPECT_EQ (image.getPixelAt (100, 180).toDisplayString (false), "C8C8C8");
            const auto lit = image.getPixelAt (225 + 5, 64 + 214 + 5);
            const auto unlit = image.getPixelAt (320 + 5, 64 + 214 + 5);
            EXPECT_GT (lit.getBlue(), 180) << toKey ((Protocol) p) << " " << lit.toDisplayString (false);
            EXPECT_LT (lit.getRed() + 60, lit.getBlue()) << toKey ((Protocol) p);
            EXPECT_LT (unlit.getBlue(), 80) << toKey ((Protocol) p) << " " << unlit.toDisplayString (false);

            // The embedded images are decoded and drawn: the logo's dark badge at a quarter of
            // its size and the title's dark lettering at half (both are drawn for 200 %), at their
            // places on the grey panel.
            EXPECT_EQ (panel.parts().logo.getSource().getBounds(), juce::Rectangle<int> (0, 0, 312, 100));
            EXPECT_EQ (panel.parts().title.getSource().getBounds(), juce::Rectangle<int> (0, 0, 860, 80));
            EXPECT_LT (image.getPixelAt (34 + 4, 24 + 20).getBrightness(), 0.3f);
            EXPECT_EQ (image.getPixelAt (165 + 215, 29 + 2).toDisplayString (false), "C8C8C8");
        }
    }

    // A picture of a map is the editor's own surface: the same pixels as the panel shows there,
    // plate, rule and buttons, under each family (a picture shows the map, not a selection).
    TEST (SurfaceSnapshots, APictureOfTheSurfaceIsWhatThePanelShows)
    {
        for (auto p : { Protocol::mackie, Protocol::usrdefMcp, Protocol::usrdefHui })
        {
            FreshSession session;
            session.chooseProtocol (p);
            ContentComponent panel (session);

            const juce::Rectangle<int> area (0, SurfaceFrame::top, SurfaceFrame::visibleWidth, SurfaceFrame::height);
            const auto shown = panel.createComponentSnapshot (area);
            const auto picture = drawSurfacePicture (session.model(), session.selection(), 1);
            ASSERT_EQ (picture.getBounds(), shown.getBounds());

            int differing = 0;
            juce::Point<int> first;
            for (int y = 0; y < shown.getHeight(); ++y)
                for (int x = 0; x < shown.getWidth(); ++x)
                    if (shown.getPixelAt (x, y) != picture.getPixelAt (x, y) && differing++ == 0)
                        first = { x, y };

            EXPECT_EQ (differing, 0) << toKey (p) << ": first at " << first.toString()
                                     << ", panel " << shown.getPixelAt (first.x, first.y).toDisplayString (false)
                                     << ", picture " << picture.getPixelAt (first.x, first.y).toDisplayString (false);
        }
    }
}
