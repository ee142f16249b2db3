#pragma once

#include "../commands/EditorCommands.h"
#include "../session/EditorSession.h"
#include "PanelView.h"

// The commands the panel hands straight to the session or to a dialog of its own: Send Data,
// Connect, Undo and Redo, the R key (the tables' reset), the T key (the timing check) and
// Firmware Upgrade. The session announces what each changed, and the views follow it.
class SessionCommands
{
public:
    SessionCommands (EditorSession& s, PanelView& v) : session (s), view (v) {}

    // For the command table.
    CommandActions commandActions();

    // "Send Data" (and S): the result in the "Send Mapping" box.
    void sendData();

    // "Connect": the device dialog; a port chosen there is the session's.
    void connect();

    // "Firmware Upgrade" (and U): the wizard, centred on the panel.
    void openFirmwareUpgrade();

    // The T key: two waits of 3 s, each followed by a modal message.
    void runTimingCheck();

private:
    EditorSession& session;
    PanelView& view;
};
