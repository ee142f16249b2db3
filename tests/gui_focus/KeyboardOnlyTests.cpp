// The editor used with the keyboard alone, through real key events on the main window's peer:
// the focus at start, the Tab order over the whole panel, the lists opened and chosen from with
// keys (digits jumping in an open list), the command buttons acting on Space.
#include <gtest/gtest.h>
#include "app/MainWindow.h"
#include "app/MaporaLookAndFeel.h"
#include "model/MappingIds.h"
#include "support/PanelHarness.h"
#include "MaporaVersion.h"

// The system's focus in a real window is X11's here; under Wine it is not the program's to hold.
#if ! JUCE_WINDOWS
namespace
{
    struct KeyboardOnly : PanelHarness
    {
        KeyboardOnly()
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&look);
            session.chooseProtocol (Protocol::usrdefMcp);
            window = std::make_unique<MainWindow> (juce::String ("Zelvix Mapora V") + MaporaVersion::text, session);
            shown = dynamic_cast<ContentComponent*> (window->getContentComponent());
            shown->setDialogs (dialogs);

            // The window has the system's focus before the keys arrive, as a user's window has:
            // otherwise the system's late focus notice moves JUCE's focus under the test's feet.
            window->toFront (true);

            for (int i = 0; i < 100 && ! window->getPeer()->isFocused(); ++i)
                settle (20);

            // X reports focus changes late; they must all have arrived before the test's keys.
            settle (1000);
            shown->focusHome();
            settle (300);
        }

        ~KeyboardOnly() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            settle (50);
            window = nullptr;
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        void key (int code, juce::ModifierKeys modifiers = {}, juce::juce_wchar text = 0)
        {
            window->getPeer()->handleKeyPress (juce::KeyPress (code, modifiers, text));
            settle();
        }

        void type (juce::juce_wchar c)   { key (c, {}, c); }

        // Space on a surface button clicks it, and JUCE delivers a click asynchronously.
        void select()
        {
            const auto before = selection.selectedControl;
            key (juce::KeyPress::spaceKey);

            for (int i = 0; i < 100 && selection.selectedControl == before; ++i)
                settle (10);

            settle (50);
        }

        static juce::Component* focused()   { return juce::Component::getCurrentlyFocusedComponent(); }

        MaporaLookAndFeel look;
        std::unique_ptr<MainWindow> window;
        ContentComponent* shown = nullptr;
    };

    TEST_F (KeyboardOnly, StartsOnTheSurfaceAndTabWalksSurfaceChoosersListsAndCommandsAndBack)
    {
        auto& surface = shown->parts().surface;
        ASSERT_NE (focused(), nullptr);
        EXPECT_EQ (focused()->getParentComponent(), &surface) << "the focus starts on the surface";

        // Select a control so that the three lists hold something.
        select();
        EXPECT_GT (selection.selectedControl, 0) << "Space selects the focused button at once";

        juce::Array<juce::Component*> order;

        for (int i = 0; i < 200 && (order.isEmpty() || focused() != order.getFirst()); ++i)
        {
            order.add (focused());
            key (juce::KeyPress::tabKey);

        }

        ASSERT_EQ (focused(), order.getFirst()) << "Tab comes round to where it started";

        // After the surface: the two choosers, the three lists, the command buttons left to right.
        juce::Array<juce::Component*> afterSurface;

        for (auto* c : order)
            if (c->getParentComponent() != &surface)
                afterSurface.add (c);

        const juce::Array<juce::Component*> expected { &shown->parts().protocolBox, &shown->parts().modeBox, &shown->parts().lists.getTypeBox(),
                                                       &shown->parts().lists.getChannelBox(), &shown->parts().lists.getNumberBox(), &shown->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade),
                                                       &shown->parts().commandRow.buttonFor (EditorCommand::connect), &shown->parts().commandRow.buttonFor (EditorCommand::sendData), &shown->parts().commandRow.buttonFor (EditorCommand::loadFile),
                                                       &shown->parts().commandRow.buttonFor (EditorCommand::saveFile) };
        EXPECT_EQ (afterSurface, expected);

        int surfaceButtons = 0;

        for (int i = 0; i < order.size() && order[i]->getParentComponent() == &surface; ++i)
            ++surfaceButtons;

        EXPECT_EQ (surfaceButtons + afterSurface.size(), order.size()) << "the surface comes first, as one run";

        // Shift+Tab walks back the same way.
        for (int i = order.size(); --i >= 0;)
        {
            key (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier);
            ASSERT_EQ (focused(), order[i]) << "Shift+Tab step " << (order.size() - i);
        }
    }

    TEST_F (KeyboardOnly, AFocusedListOpensWithSpaceReturnOrAltDownAndTheArrowsAndReturnChoose)
    {
        shown->parts().surface.channelButton (0).grabKeyboardFocus();
        select();
        ASSERT_EQ (selection.selectedControl, 1);

        auto& numberBox = shown->parts().lists.getNumberBox();
        const auto before = numberBox.getSelectedItemIndex();

        for (const auto& opening : { juce::KeyPress (juce::KeyPress::spaceKey), juce::KeyPress (juce::KeyPress::returnKey),
                                     juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::altModifier, 0) })
        {
            numberBox.grabKeyboardFocus();
            ASSERT_TRUE (numberBox.hasKeyboardFocus (false));
            key (opening.getKeyCode(), opening.getModifiers());
            EXPECT_TRUE (numberBox.isPopupActive()) << opening.getTextDescription();

            // The popup is inside the main window, not a window of its own.
            auto* popup = juce::Component::getCurrentlyModalComponent();
            ASSERT_NE (popup, nullptr);
            EXPECT_FALSE (popup->isOnDesktop());
            EXPECT_EQ (popup->getTopLevelComponent(), window.get());

            // Keys the popup does not use stay with it: S does not send.
            type ('s');
            EXPECT_TRUE (dialogs.warningTitles.isEmpty());

            key (juce::KeyPress::escapeKey);
            EXPECT_FALSE (numberBox.isPopupActive());
        }

        numberBox.grabKeyboardFocus();
        key (juce::KeyPress::returnKey);
        key (juce::KeyPress::downKey);
        key (juce::KeyPress::downKey);
        key (juce::KeyPress::returnKey);
        EXPECT_EQ (numberBox.getSelectedItemIndex(), before + 2);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), before + 2);
    }

    TEST_F (KeyboardOnly, DigitsInAnOpenNumberListJumpToThatNumber)
    {
        shown->parts().surface.channelButton (0).grabKeyboardFocus();
        select();

        auto& numberBox = shown->parts().lists.getNumberBox();
        numberBox.grabKeyboardFocus();
        key (juce::KeyPress::spaceKey);
        type ('6');
        type ('0');
        settle (50);
        ASSERT_TRUE (numberBox.isPopupActive());
        key (juce::KeyPress::returnKey);

        EXPECT_EQ (numberBox.getSelectedItemIndex(), 60);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), 60);
        EXPECT_TRUE (numberBox.getText().startsWith ("60"));
    }

    // Keys that arrive together (a quick typist, a busy machine) come before the list has opened
    // again after a digit: none of them is lost.
    TEST_F (KeyboardOnly, DigitsAndReturnTypedBeforeTheListReopensAreAllKept)
    {
        shown->parts().surface.channelButton (0).grabKeyboardFocus();
        select();

        auto& numberBox = shown->parts().lists.getNumberBox();
        numberBox.grabKeyboardFocus();
        key (juce::KeyPress::spaceKey);
        ASSERT_TRUE (numberBox.isPopupActive());

        for (const auto c : { '6', '5' })
            window->getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));

        window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        settle (300);

        EXPECT_FALSE (numberBox.isPopupActive());
        EXPECT_EQ (numberBox.getSelectedItemIndex(), 65);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), 65);
    }

    TEST_F (KeyboardOnly, AFocusedCommandButtonActsOnSpaceAndOnReturn)
    {
        for (const int code : { (int) juce::KeyPress::spaceKey, (int) juce::KeyPress::returnKey })
        {
            dialogs.chooserTitles.clear();
            shown->parts().commandRow.buttonFor (EditorCommand::loadFile).grabKeyboardFocus();
            key (code);
            settle (50);
            EXPECT_EQ (dialogs.chooserTitles.joinIntoString ("|"), "load: Load Mapping");
        }

        int connects = 0;
        dialogs.answerDeviceDialog = [&] (::DeviceSelectComponent&) { ++connects; return 0; };
        shown->parts().commandRow.buttonFor (EditorCommand::connect).grabKeyboardFocus();
        key (juce::KeyPress::spaceKey);
        settle (50);
        EXPECT_EQ (connects, 1);
    }

    // The keys a keyboard user reaches everything with: Go to Control, F6 round the regions, a
    // key for each list that opens it, and digits that choose in any open list.
    TEST_F (KeyboardOnly, GoToControlRegionKeysAndListKeys)
    {
        const auto alt = juce::ModifierKeys::altModifier;
        key ('g', juce::ModifierKeys::commandModifier);
        ASSERT_NE (shown->parts().windows.getGoToControlBox(), nullptr);
        EXPECT_EQ (focused(), &shown->parts().windows.getGoToControlBox()->getField());
        type ('1');
        key (juce::KeyPress::returnKey);
        settle (50);
        EXPECT_EQ (selection.selectedControl, 1);
        EXPECT_EQ (focused(), &shown->parts().surface.channelButton (0)) << "the control's button has the keyboard";
        EXPECT_EQ (shown->parts().windows.getGoToControlBox(), nullptr) << "the box closes";

        // F6: choosers, lists, command row, surface; Shift+F6 back.
        const std::pair<juce::Component*, const char*> round[] {
            { &shown->parts().protocolBox, "Control Protocol" }, { &shown->parts().lists.getTypeBox(), "Message Type" },
            { &shown->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade), "Firmware Upgrade" }, { &shown->parts().surface.channelButton (0), "channel 1" } };

        for (auto [expected, name] : round)
        {
            key (juce::KeyPress::F6Key);
            EXPECT_EQ (focused(), expected) << name;
        }

        key (juce::KeyPress::F6Key, juce::ModifierKeys::shiftModifier);
        EXPECT_EQ (focused(), &shown->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade));

        // Alt+N opens Message Number; 6 0 Return chooses 60.
        key ('n', alt);
        EXPECT_TRUE (shown->parts().lists.getNumberBox().isPopupActive());
        type ('6');
        type ('0');
        settle (100);
        key (juce::KeyPress::returnKey);
        settle (50);
        EXPECT_EQ (intProperty (getControl (model.getCurrentMap(), 1), MappingIds::value), 60);

        // Alt+O opens Control Mode; its items are numbered too: 1 Return is Mackie.
        key ('o', alt);
        EXPECT_TRUE (shown->parts().modeBox.isPopupActive());
        type ('1');
        settle (100);
        key (juce::KeyPress::returnKey);
        settle (50);
        EXPECT_EQ (model.getProtocol(), Protocol::mackie);

        // Under Mackie the lists cannot be used: F6 passes over them.
        shown->focusHome();
        key (juce::KeyPress::F6Key);
        EXPECT_EQ (focused(), &shown->parts().modeBox) << "Control Protocol is off under Mackie";
        key (juce::KeyPress::F6Key);
        EXPECT_EQ (focused(), &shown->parts().commandRow.buttonFor (EditorCommand::firmwareUpgrade));
    }
}
#endif
