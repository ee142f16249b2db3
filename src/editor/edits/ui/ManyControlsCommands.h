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
    ManyControlsCommands (EditorSession& s, PanelView& v) : session (s), view (v) {}

    void copyControl();
    void pasteControl();
    void pasteToGroup (PasteGroup);
    void fillSeries();
    void resetControl();

    // The selected control's menu; a chosen item runs through `runItem`, which the panel gives
    // the commands that are not edits (Export Picture, Device Monitor).
    void openControlMenu (std::function<void (ControlCommand)> runOtherCommand);

private:
    void runMenuItem (int controlId, int itemId, const std::function<void (ControlCommand)>& runOtherCommand);
    void showEditReport (const EditReport&);
    int selectedControl() const   { return session.selection().selectedControl; }

    EditorSession& session;
    PanelView& view;
};
