// Copy, paste, paste to a group, a number series and the reset of one control through the panel:
// its keys, its context menu and the Fill Series dialog, with what the status line says.
#include <gtest/gtest.h>
#include "editor/session/SentMapping.h"
#include "editor/edits/ui/ControlMenuView.h"
#include "support/PanelHarness.h"

namespace
{
    // JUCE's commandModifier is Cmd on macOS and Ctrl elsewhere, so the same press works on each
    // platform. The text character 0 matches whatever character the table's key carries.
    const juce::KeyPress copyKey ('c', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress pasteKey ('v', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress menuKey (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0);

    // A text field tells of a change asynchronously.
    void settleFields()   { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    // juce::String built straight from a char pointer expects plain ASCII, so texts with an
    // ellipsis or a dash written as UTF-8 bytes have to come through here.
    juce::String utf8 (const char* text)   { return juce::String (juce::CharPointer_UTF8 (text)); }

    struct MenuLine
    {
        juce::String text;
        int id = 0;
        bool enabled = false, hasSubMenu = false;
        juce::String reason;
    };

    // The iterator stays on the top level: an item with a sub-menu gives one line, whatever it
    // holds, and a separator gives a line with an empty text. Indexes into the result therefore
    // count separators too.
    std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuLine> lines;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            lines.push_back ({ item.text, item.itemID, item.isEnabled, item.subMenu != nullptr, ControlMenuView::reasonOf (item) });
        }

        return lines;
    }

    // The id of the item with that text, in the menu or its sub-menus.
    int idOf (const juce::PopupMenu& menu, const juce::String& text)
    {
        // The second argument sends the iterator down into sub-menus as well. "Channel buttons of
        // layer 1", which is not among the menu's own nine lines, is found that way. The first
        // match wins.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().text == text)
                return it.getItem().itemID;

        // ADD_FAILURE marks the test as failed but lets it run on. The 0 returned after it is
        // JUCE's result for a menu closed without a choice, so no other item is run by mistake.
        ADD_FAILURE() << "no menu item " << text;
        return 0;
    }

    struct ManyControlsPanel : PanelHarness
    {
        // A click made with the popup-menu button: JUCE hands a click the modifiers of its moment.
        void rightClick (juce::Button& button)
        {
            // triggerClick only posts the click, which arrives while settle() runs, so the
            // modifiers must stay set until then. They are a static of JUCE and are cleared
            // afterwards, or later clicks in the test would count as right-clicks too.
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
            button.triggerClick();
            settle();
            juce::ModifierKeys::currentModifiers = {};
        }

        // The next menu picks the item of that text.
        void answerMenuWith (const juce::String& text)
        {
            // The text is captured by value because the answer is called later, when a menu opens.
            // It stays in place until it is replaced: the Fill Series test sets it once and opens
            // the menu twice.
            dialogs.answerMenu = [text] (const juce::PopupMenu& menu) { return idOf (menu, text); };
        }

        // Positions count from 0 and stand for a control of the layer shown: position 2 is control
        // 3 on layer 1 and control 11 on layer 2.
        MappableButton& channel (int position)   { return panel->parts().surface.channelButton (position); }
        juce::String report()                     { return panel->parts().statusLine.getReport(); }
    };

    TEST_F (ManyControlsPanel, CopyAndPasteByKeysSendWhatTheSourceSendsAndUndoInOneStep)
    {
        build (Protocol::usrdefMcp);
        click (channel (2));
        choose (panel->parts().lists.getTypeBox(), 1);        // CC
        choose (panel->parts().lists.getChannelBox(), 9);     // channel 10
        choose (panel->parts().lists.getNumberBox(), 42);
        // Taken after the three choices and before the paste, so that the comparison after undo
        // fails both if the paste remains and if undo also takes back a choice.
        const auto afterChoices = SentMapping::streamOf (model);

        press (copyKey);
        EXPECT_EQ (report(), "Copied CC 42, channel 10");
        EXPECT_TRUE (panel->parts().statusLine.isReportShown());

        click (channel (6));
        press (pasteKey);
        EXPECT_EQ (report(), "Pasted CC 42, channel 10 to Channel 7, layer 1");
        EXPECT_EQ (channel (6).getButtonText(), channel (2).getButtonText());
        EXPECT_EQ (panel->parts().lists.getNumberBox().getSelectedItemIndex(), 42) << "the lists show the pasted control";
        EXPECT_EQ (panel->parts().lists.getChannelBox().getText(), "10");

        // Records count from 0 while control numbers count from 1: on layer 1, position 6 is
        // control 7 and record 6.
        const auto& table = model.getTables().userMcpTable;
        for (size_t byte : { 0, 1, 2 })
            EXPECT_EQ (table[6][byte], table[2][byte]);

        press (undoKey);
        EXPECT_EQ (SentMapping::streamOf (model), afterChoices) << "one step undoes the paste";
        // Undo changes the map but not the selection: control 7, the one pasted to, stays
        // selected.
        EXPECT_EQ (selection.selectedControl, 7);
    }

    TEST_F (ManyControlsPanel, ARefusedPasteSaysWhyAndChangesNothing)
    {
        build (Protocol::usrdefHui);
        click (*surfaceButtonWithId (78));   // a knob: zone 0x40
        press (copyKey);
        click (channel (0));

        // The whole model as text, not just one table, so that a change anywhere in it would show.
        const auto before = model.getRoot().toXmlString();
        press (pasteKey);
        EXPECT_EQ (report(), "Paste: a button takes no Value1 0x40");
        EXPECT_EQ (model.getRoot().toXmlString(), before);
        // Nothing else in this test edits the map, so an undo step here could only come from the
        // refused paste.
        EXPECT_FALSE (session.canUndo());
    }

    TEST_F (ManyControlsPanel, ARightClickSelectsThenOpensTheMenuWithReasonsForGreyedItems)
    {
        build (Protocol::usrdefMcp);
        // Another control is selected first, so that control 4 can only have become selected
        // through the right-click.
        click (channel (0));
        rightClick (channel (3));

        EXPECT_EQ (selection.selectedControl, 4) << "selected as by a left-click";
        EXPECT_TRUE (channel (3).getToggleState());
        ASSERT_TRUE (dialogs.shownMenu.has_value());

        const auto lines = linesOf (*dialogs.shownMenu);
        // Eight items and one separator, whose empty text is the sixth line. The count is asserted
        // because the lines below are read by fixed index.
        ASSERT_EQ (lines.size(), 9u);
        const char* texts[] { "Copy", "Paste", "Paste to group", "Fill series\xe2\x80\xa6", "Reset this control",
                              "", "Export Picture\xe2\x80\xa6", "Map Library\xe2\x80\xa6", "Device Monitor\xe2\x80\xa6" };

        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ (lines[i].text, utf8 (texts[i]));

        EXPECT_TRUE (lines[6].enabled) << "a picture can always be drawn";
        EXPECT_TRUE (lines[7].enabled);
        EXPECT_TRUE (lines[8].enabled);

        EXPECT_TRUE (lines[0].enabled);
        EXPECT_FALSE (lines[1].enabled);
        EXPECT_EQ (lines[1].reason, "Paste: nothing is copied yet");
        EXPECT_FALSE (lines[2].enabled);
        EXPECT_TRUE (lines[3].enabled);
        // The reason names the control that was clicked. Channel 4 has not been edited since
        // build(), so a reset would have nothing to put back.
        EXPECT_EQ (lines[4].reason, "Reset: Channel 4, layer 1 already sends its factory message");

        // A right-click on an editor-only button (a layer) selects and opens nothing.
        dialogs.shownMenu.reset();
        rightClick (*surfaceButtonWithId (102));
        // Layers count from 0 in the selection: this button gives 2, the third layer.
        EXPECT_EQ (selection.currentLayer, 2);
        EXPECT_FALSE (dialogs.shownMenu.has_value());

        // Under a factory protocol every item is greyed with the reason.
        build (Protocol::mackie);
        click (channel (0));
        press (menuKey);
        ASSERT_TRUE (dialogs.shownMenu.has_value());
        for (const auto& line : linesOf (*dialogs.shownMenu))
        {
            if (line.text.isEmpty() || line.text.startsWith ("Export Picture") || line.text.startsWith ("Map Library")
                || line.text.startsWith ("Device Monitor"))
                continue;   // the separator, and what works on the whole map

            EXPECT_FALSE (line.enabled) << line.text;
            // Just the ending is compared, since a reason opens with its own item's word, as
            // "Paste:" and "Reset:" do above.
            EXPECT_TRUE (line.reason.endsWith ("the Mackie map is read-only")) << line.reason;
        }
    }

    TEST_F (ManyControlsPanel, TheMenuCopiesPastesToAGroupAndResets)
    {
        build (Protocol::usrdefHui);
        click (channel (0));
        choose (panel->parts().lists.getNumberBox(), 40);
        // The byte behind the chosen function. It has to differ from the factory's for channels 6
        // and 8, or the checks after reset and undo could not tell the two apart.
        const auto function = model.getTables().userHuiFunction[0];

        answerMenuWith ("Copy");
        press (menuKey);
        EXPECT_TRUE (report().startsWith ("Copied ")) << report();

        answerMenuWith ("Channel buttons of layer 1");
        press (menuKey);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ (model.getTables().userHuiFunction[i], function) << i;
        EXPECT_TRUE (report().endsWith (" to Channel buttons of layer 1")) << report();
        EXPECT_EQ (channel (7).getButtonText(), channel (0).getButtonText());

        click (channel (5));
        answerMenuWith ("Reset this control");
        press (menuKey);
        EXPECT_EQ (report(), "Reset Channel 6, layer 1 to its factory message");
        EXPECT_NE (model.getTables().userHuiFunction[5], function);

        // Undo takes the reset back, then the whole group's paste in one step.
        press (undoKey);
        EXPECT_EQ (model.getTables().userHuiFunction[5], function);
        press (undoKey);
        EXPECT_NE (model.getTables().userHuiFunction[7], function);
        // The source keeps its function: two undo steps take back the reset and the paste, but not
        // the choice made before the copy.
        EXPECT_EQ (model.getTables().userHuiFunction[0], function);
    }

    TEST_F (ManyControlsPanel, FillSeriesThroughTheDialog)
    {
        build (Protocol::usrdefMcp);
        click (*surfaceButtonWithId (101));   // layer 2
        click (channel (0));
        // Only the first control gets channel 10. The series takes its kind and channel from that
        // control, so all eight records must end up on it.
        choose (panel->parts().lists.getChannelBox(), 9);   // channel 10

        juce::String shownPreview;
        dialogs.answerSeriesDialog = [&shownPreview] (FillSeriesComponent& dialog)
        {
            EXPECT_EQ (dialog.getCountField().getText(), "8");
            EXPECT_EQ (dialog.getStepField().getText(), "1");
            dialog.getStartField().setText ("36", true);
            // Without this the preview would still be the one from before the new first number.
            settleFields();
            shownPreview = dialog.getPreviewLine().getText();
            // The dialog's result for Fill; 0 stands for Cancel.
            return 1;
        };

        answerMenuWith (utf8 ("Fill series\xe2\x80\xa6"));
        press (menuKey);

        // The literals are split after the dash because a hex escape takes in every hex digit that
        // follows: "\x93" and "8" written together would be read as one number.
        EXPECT_EQ (shownPreview, utf8 ("Channel 1\xe2\x80\x93" "8, layer 2: Note 36\xe2\x80\x93" "43, channel 10"));
        EXPECT_EQ (report(), "Filled " + shownPreview);

        for (int i = 0; i < 8; ++i)
        {
            // Layer 2 follows the eight channel buttons of layer 1, so its records are 8 to 15. In
            // each, byte 1 is the MIDI status, 0x90 for Note On plus 9 for channel 10, and byte 2
            // is the note, 36 to 43.
            const auto& record = model.getTables().userMcpTable[(size_t) (8 + i)];
            EXPECT_EQ (record[1], 0x99) << i;
            EXPECT_EQ (record[2], 36 + i) << i;
        }

        // Cancelled, nothing changes.
        const auto before = SentMapping::streamOf (model);
        // A first number of 0 would be a valid series, notes 0 to 7, and differ from the 36 to 43
        // now in the map. Only the result 0 keeps it out.
        dialogs.answerSeriesDialog = [] (FillSeriesComponent& dialog) { dialog.getStartField().setText ("0", true); settleFields(); return 0; };
        press (menuKey);
        EXPECT_EQ (SentMapping::streamOf (model), before);
    }

    TEST (FillSeriesDialog, FieldsPreviewKeysAndTabOrder)
    {
        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        FillSeriesComponent dialog (session.model(), 46);   // transport: 46, 48-53

        EXPECT_EQ (dialog.getCountField().getText(), "7");
        EXPECT_EQ (dialog.getPreviewLine().getText().upToFirstOccurrenceOf (":", false, false), "Solo to Record");

        // Past 127, or a count the group has not: refused in the line, Fill greyed.
        dialog.getStartField().setText ("125", true);
        settleFields();
        // Seven numbers from 125 in steps of 1 end at 125 + 6 = 131.
        EXPECT_EQ (dialog.getPreviewLine().getText(), utf8 ("Fill series: Note 125\xe2\x80\x93" "131 would pass 127"));
        EXPECT_FALSE (dialog.getFillButton().isEnabled());
        // Three numbers are 125, 126 and 127: the last one lands exactly on the limit and is
        // allowed.
        dialog.getCountField().setText ("3", true);
        settleFields();
        EXPECT_TRUE (dialog.getFillButton().isEnabled());
        dialog.getCountField().setText ("8", true);
        settleFields();
        // Eight from 125 would pass 127 as well, but the count is checked first, so the line
        // speaks of the count.
        EXPECT_EQ (dialog.getPreviewLine().getText(), utf8 ("Fill series: the count must be a number from 1\xe2\x80\x93" "7"));

        // Return in a field fills only a series that can be filled; Escape cancels.
        int result = -1;
        // This returns at once. The callback, owned by JUCE's modal manager, runs from the message
        // loop, so the loop has to run before the result is read. The starting -1 is neither 0 nor
        // 1 and shows that the dialog has not ended.
        dialog.enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
        dialog.getStepField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (result, -1) << "a series past 127 is not filled";
        dialog.getCountField().setText ("2", true);
        settleFields();
        dialog.getStepField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (result, 1);

        // Filling ended the first modal state, so the dialog enters a new one with a callback of
        // its own. The result still holds 1, which lets the 0 below prove that Escape came
        // through.
        dialog.enterModalState (false, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
        dialog.getCountField().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (result, 0);

        // Tab goes count, first number, step, Fill, Cancel.
        std::vector<juce::Component*> expected { &dialog.getCountField(), &dialog.getStartField(), &dialog.getStepField(),
                                                 &dialog.getFillButton(), &dialog.getCancelButton() };
        auto traverser = dialog.createKeyboardFocusTraverser();
        // Comparing the whole list checks the order and also that nothing else, such as the
        // preview line, takes the keyboard.
        EXPECT_EQ (traverser->getAllComponents (&dialog), expected);
    }
}
