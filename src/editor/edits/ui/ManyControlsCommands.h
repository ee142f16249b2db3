#pragma once

#include "../../session/EditorSession.h"
#include "../../ui/PanelView.h"

// The edits of many controls as the panel offers them: Copy, Paste, Paste to group, Fill
// series..., Reset this control and the control menu that holds them all. The session makes each
// edit and announces it, the views follow, and the status line says what the edit did or why
// nothing changed.
class ManyControlsCommands
{
public:
    // runOtherCommand: how the control menu runs its items that are not edits (Export Picture,
    // Device Monitor): through the command table.
    ManyControlsCommands (EditorSession& s, PanelView& v, std::function<void (ControlCommand)> runOtherCommand)
        : session (s), view (v), runOther (std::move (runOtherCommand)) {}

    // Copy, Paste, Fill series..., Reset this control and the control menu, for the command table.
    CommandActions commandActions();

    void copyControl();
    void pasteControl();
    void pasteToGroup (PasteGroup);
    void fillSeries();
    void resetControl();

    // The selected control's menu; a chosen item that is not an edit runs through the table.
    void openControlMenu();

private:
    void runMenuItem (int controlId, int itemId);
    void showEditReport (const EditReport&);
    int selectedControl() const   { return session.selection().selectedControl; }

    EditorSession& session;
    PanelView& view;
    std::function<void (ControlCommand)> runOther;
};
