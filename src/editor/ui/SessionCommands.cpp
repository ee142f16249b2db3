/*
 * Binds editor commands to the session or to the panel's dialogs. Undo, redo and the table reset
 * go directly to the session, while the others pass through view.panelDialogs(), fetched anew for
 * each command. Nothing is refreshed here afterwards, because the panel follows the session by
 * itself.
 */
#include "SessionCommands.h"
#include "../device/ui/DeviceSelectComponent.h"

CommandActions SessionCommands::commandActions()
{
    return { { EditorCommand::sendData, [this] { sendData(); } },
             { EditorCommand::connect, [this] { connect(); } },
             { EditorCommand::undo, [this] { session.undo(); } },
             { EditorCommand::redo, [this] { session.redo(); } },
             { EditorCommand::resetTables, [this] { session.resetTables(); } },
             { EditorCommand::timingCheck, [this] { runTimingCheck(); } },
             { EditorCommand::firmwareUpgrade, [this] { openFirmwareUpgrade(); } } };
}

void SessionCommands::sendData()
{
    const auto sent = session.send();
    view.panelDialogs().showWarning ("Send Mapping", sent.failed() ? sent.getErrorMessage() : juce::String ("Done!"));
}

void SessionCommands::connect()
{
    // The dialog does not own its content; the content goes when this returns, whatever the result.
    auto content = std::make_unique<DeviceSelectComponent>();

    // Only a positive result connects; zero, which JUCE gives for a dismissed dialog, leaves the
    // session's port alone. The name is read while content still exists.
    if (view.panelDialogs().runDeviceDialog (*content, view.panelComponent()) > 0)
        session.connect (content->selectedDeviceName);
}

void SessionCommands::openFirmwareUpgrade()
{
    view.panelDialogs().runFirmwareUpgrade (view.panelComponent());
}

void SessionCommands::runTimingCheck()
{
    auto& dialogs = view.panelDialogs();
    dialogs.pause (3000);
    dialogs.showModalMessage ("3s.");
    dialogs.pause (3000);
    dialogs.showModalMessage ("next 3s.");
}
