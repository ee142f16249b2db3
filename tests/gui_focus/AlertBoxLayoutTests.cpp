// The program's message boxes (JUCE's AlertWindow, shown as the panel and the wizard show them)
// under the program's look: the icon whole, inside the box with a margin, the title beside it
// and never over it, the text and the buttons inside the box. Measured on the box's own pixels,
// so the check holds whatever draws them; the same measurement finds JUCE's own look at fault.
// Pictures of every box go to MAPORA_SNAPSHOT_DIR (alert-*.png, JUCE's look alert-juce-*.png).
#include <gtest/gtest.h>
#include "app/MaporaLookAndFeel.h"

namespace
{
    struct BoxCase
    {
        const char* name;
        juce::MessageBoxIconType icon;
        const char* title;
        const char* message;
        const char* firstButton;    // a question with two buttons when given
        const char* secondButton;
    };

    const BoxCase boxes[] {
        { "send-done", juce::MessageBoxIconType::WarningIcon, "Send Mapping", "Done!", nullptr, nullptr },
        { "send-error", juce::MessageBoxIconType::WarningIcon, "Send Mapping",
          "Tarvik Zelvix MIDI: device does not exist. The port was there when it was chosen in Connect but has "
          "gone since: plug the Zelvix in again, choose its port in Connect and send the mapping once more.",
          nullptr, nullptr },
        { "load-error", juce::MessageBoxIconType::WarningIcon, "Load Mapping",
          "Could not load mapping data\nmy-daw.mapora: the XML breaks at line 12 (mismatched tag)", nullptr, nullptr },
        { "wizard-file-refused", juce::MessageBoxIconType::WarningIcon, "Load File",
          "Not the matching firmware!\nZelvix firmware files are named zelvix_\xe2\x80\xa6.bin; this file is orvane_j_v1.05.bin.",
          nullptr, nullptr },
        { "wizard-size-refused", juce::MessageBoxIconType::WarningIcon, "Load File",
          "Firmware Error!\nThe file holds 100 bytes; a firmware image holds 512 to 63,487 bytes.", nullptr, nullptr },
        { "wizard-close-during-upload", juce::MessageBoxIconType::WarningIcon, "Firmware Upgrade",
          "The firmware upgrade cannot be interrupted: stopping it now could leave the device without working firmware.\n"
          "About 12 seconds left. The window closes when the upgrade has finished.", nullptr, nullptr },
        { "overwrite", juce::MessageBoxIconType::WarningIcon, "File already exists",
          "There's already a file called: /home/someone/maps/my-daw.mapora\n\nAre you sure you want to overwrite it?",
          "Overwrite", "Cancel" },
        { "wizard-success", juce::MessageBoxIconType::InfoIcon, "Firmware Upgrade Success",
          "Your firmware has been upgraded!", nullptr, nullptr },
        { "wizard-warning", juce::MessageBoxIconType::InfoIcon, "Firmware Upgrader about to start",
          "\n* IMPORTANT WARNING! *\n\nFAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
          "- Connect ONLY the device you want to update\n- Make sure the power supply is connected (if any)\n"
          "- Connect device directly to computer (no hub)\n- Do not touch device during firmware update", "OK", "Cancel" },
    };

    // Where things lie in a picture of a box. The icon is the only coloured thing in JUCE's
    // colour scheme (background, frame and text are greys), the text its brightest.
    struct BoxLayout
    {
        juce::Rectangle<int> box, icon, title, text, buttons;
    };

    bool isIconPixel (juce::Colour c)
    {
        const auto r = c.getRed(), g = c.getGreen(), b = c.getBlue();
        return c.getAlpha() == 255 && juce::jmax (r, g, b) - juce::jmin (r, g, b) > 40;
    }

    bool isTextPixel (juce::Colour c)
    {
        return c.getAlpha() == 255 && juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 160;
    }

    juce::Rectangle<int> withPixel (juce::Rectangle<int> area, int x, int y)
    {
        const juce::Rectangle<int> pixel (x, y, 1, 1);
        return area.isEmpty() ? pixel : area.getUnion (pixel);
    }

    BoxLayout measure (const juce::Image& picture, juce::Rectangle<int> buttons)
    {
        BoxLayout found;
        found.box = picture.getBounds();
        found.buttons = buttons;
        bool titleEnded = false;

        // Above the buttons only: they have colours and text of their own.
        for (int y = 0; y < buttons.getY(); ++y)
        {
            bool textInRow = false;

            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const auto c = picture.getPixelAt (x, y);

                if (isIconPixel (c))
                    found.icon = withPixel (found.icon, x, y);

                if (isTextPixel (c))
                {
                    textInRow = true;
                    found.text = withPixel (found.text, x, y);

                    if (! titleEnded)
                        found.title = withPixel (found.title, x, y);
                }
            }

            // The title is the first band of rows with text; a blank line follows it.
            titleEnded = titleEnded || (! textInRow && ! found.title.isEmpty());
        }

        return found;
    }

    // Shows the box as the program does, pictures it and closes it again.
    juce::Image pictureOfBox (const BoxCase& c, juce::Rectangle<int>& buttons)
    {
        if (c.firstButton == nullptr)
            juce::AlertWindow::showMessageBoxAsync (c.icon, c.title, juce::String (juce::CharPointer_UTF8 (c.message)));
        else
            juce::AlertWindow::showOkCancelBox (c.icon, c.title, c.message, c.firstButton, c.secondButton, nullptr,
                                                juce::ModalCallbackFunction::create ([] (int) {}));

        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());

        if (box == nullptr)
            return {};

        for (auto* child : box->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons = buttons.isEmpty() ? button->getBounds() : buttons.getUnion (button->getBounds());

        auto picture = box->createComponentSnapshot (box->getLocalBounds());
        box->exitModalState (0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        return picture;
    }

    void writePicture (const juce::Image& picture, const juce::String& name)
    {
        const juce::File folder (MAPORA_SNAPSHOT_DIR);
        ASSERT_TRUE (folder.createDirectory().wasOk());
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    // The boxes drawn with a look-and-feel that is the default while it lives, as the
    // application makes its own look the default.
    struct DefaultLook
    {
        explicit DefaultLook (juce::LookAndFeel& look)  { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
        ~DefaultLook()                                  { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    };

    std::vector<BoxLayout> measureEveryBox (const juce::String& picturePrefix)
    {
        std::vector<BoxLayout> layouts;

        for (const auto& c : boxes)
        {
            juce::Rectangle<int> buttons;
            const auto picture = pictureOfBox (c, buttons);
            EXPECT_TRUE (picture.isValid()) << c.name << ": no box was shown";

            if (! picture.isValid())
                return {};

            writePicture (picture, picturePrefix + c.name);
            layouts.push_back (measure (picture, buttons));
        }

        return layouts;
    }

    constexpr int margin = 8;

    bool insideWithMargin (juce::Rectangle<int> inner, juce::Rectangle<int> outer)
    {
        return outer.reduced (margin).contains (inner);
    }

    TEST (AlertBoxLayout, EachBoxShowsItsIconWholeBesideTheTextAndAboveTheButtons)
    {
        MaporaLookAndFeel look;
        DefaultLook asDefault (look);
        const auto layouts = measureEveryBox ("alert-");
        ASSERT_EQ (layouts.size(), std::size (boxes));

        for (size_t i = 0; i < layouts.size(); ++i)
        {
            const auto& l = layouts[i];
            SCOPED_TRACE (boxes[i].name);
            ASSERT_FALSE (l.icon.isEmpty());
            ASSERT_FALSE (l.title.isEmpty());

            EXPECT_TRUE (insideWithMargin (l.icon, l.box)) << "icon " << l.icon.toString() << " in " << l.box.toString();
            EXPECT_GE (l.icon.getWidth(), 40) << "the icon is drawn whole, not as a sliver";
            EXPECT_FALSE (l.icon.intersects (l.title)) << "icon " << l.icon.toString() << ", title " << l.title.toString();
            EXPECT_GE (l.text.getX(), l.icon.getRight()) << "the text stands beside the icon";
            EXPECT_TRUE (insideWithMargin (l.text, l.box)) << "text " << l.text.toString() << " in " << l.box.toString();
            EXPECT_TRUE (insideWithMargin (l.buttons, l.box)) << "buttons " << l.buttons.toString();
            EXPECT_GT (l.buttons.getY(), juce::jmax (l.icon.getBottom(), l.text.getBottom()));
        }
    }

    // The measurement sees the fault: JUCE's own look cuts the icon off at the box's corner and
    // draws the title over it.
    TEST (AlertBoxLayout, TheMeasurementFindsJucesOwnLookAtFault)
    {
        juce::LookAndFeel_V4 look;
        DefaultLook asDefault (look);
        const auto layouts = measureEveryBox ("alert-juce-");
        ASSERT_EQ (layouts.size(), std::size (boxes));

        for (size_t i = 0; i < layouts.size(); ++i)
        {
            const auto& l = layouts[i];
            SCOPED_TRACE (boxes[i].name);
            EXPECT_FALSE (insideWithMargin (l.icon, l.box)) << "icon " << l.icon.toString();
            EXPECT_TRUE (l.icon.intersects (l.title)) << "icon " << l.icon.toString() << ", title " << l.title.toString();
        }
    }
}
