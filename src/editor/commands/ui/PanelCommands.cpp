/*
 * Connects JUCE's command manager to the editor panel. Registration fills the manager from the
 * command table, and from then on a key goes through its key mappings while run() invokes a
 * command directly. Both routes end in perform, which forwards to one panel method. No state is
 * kept here: whether a command can run is worked out from the panel's session whenever the manager
 * asks.
 */
#include "PanelCommands.h"
#include "../../ui/ContentComponent.h"

PanelCommands::PanelCommands (ContentComponent& p) : panel (p)
{
    // Commands go to the panel whatever holds the keyboard (a dialog of its own, a window that
    // is not on the screen in a test): it is the only target.
    manager.setFirstCommandTarget (this);
    // This calls back into getAllCommands and getCommandInfo before the constructor ends, so the
    // panel's session must already exist when this object is made. It also installs each command's
    // default keys in the manager's mappings.
    manager.registerAllCommandsForTarget (this);
}

PanelCommands::~PanelCommands()
{
    // The manager is a member and is still alive here, so it must let go of its pointer to this
    // target first.
    manager.setFirstCommandTarget (nullptr);
}

bool PanelCommands::keyPressed (const juce::KeyPress& key)
{
    return manager.getKeyMappings()->keyPressed (key, &panel);
}

bool PanelCommands::run (EditorCommand command)
{
    // False runs the command before this returns, so the result tells whether perform took it. An
    // asynchronous call would report success before anything had run.
    return manager.invokeDirectly ((juce::CommandID) command, false);
}

// Null ends the chain of targets: a command that perform refuses is not offered to another one.
juce::ApplicationCommandTarget* PanelCommands::getNextCommandTarget()   { return nullptr; }

void PanelCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (const auto& entry : editorCommands())
        commands.add ((juce::CommandID) entry.id);
}

void PanelCommands::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto& entry = commandEntry ((EditorCommand) id);
    info.setInfo (entry.name, entry.description, entry.category, 0);
    // Judged each time the manager asks, not once at registration, so a key press meets the
    // session as it is at that moment.
    info.setActive (commandCanRun (entry.id, panel.getSession()));
    info.defaultKeypresses = keyPressesOf (entry);
}

bool PanelCommands::perform (const InvocationInfo& info)
{
    using C = EditorCommand;

    // Each handled case breaks to the true at the end, which means the command was passed to the
    // panel, not that its work succeeded.
    switch ((EditorCommand) info.commandID)
    {
        case C::about:              panel.openAboutBox(); break;
        case C::sendData:           panel.sendData(); break;
        case C::resetTables:        panel.resetTables(); break;
        case C::timingCheck:        panel.runTimingCheck(); break;
        case C::firmwareUpgrade:    panel.openFirmwareUpgrade(); break;
        case C::deviceMonitor:      panel.openDeviceMonitor(); break;
        case C::undo:               panel.undo(); break;
        case C::redo:               panel.redo(); break;
        case C::copy:               panel.copyControl(); break;
        case C::paste:              panel.pasteControl(); break;
        case C::fillSeries:         panel.fillSeries(); break;
        case C::resetControl:       panel.resetControl(); break;
        case C::controlMenu:        panel.openControlMenu(); break;
        case C::exportPicture:      panel.exportPicture(); break;
        case C::zoomIn:             panel.getZoom().zoomIn(); break;
        case C::zoomOut:            panel.getZoom().zoomOut(); break;
        case C::zoomNormal:         panel.getZoom().zoomNormal(); break;
        case C::loadFile:           panel.loadFile(); break;
        case C::saveFile:           panel.saveFile(); break;
        case C::connect:            panel.connect(); break;
        case C::nextRegion:         panel.moveToRegion (true); break;
        case C::previousRegion:     panel.moveToRegion (false); break;
        case C::goToProtocol:       panel.openList (panel.getProtocolBox()); break;
        case C::goToMode:           panel.openList (panel.getModeBox()); break;
        case C::goToType:           panel.openList (panel.getTypeBox()); break;
        case C::goToChannel:        panel.openList (panel.getChannelBox()); break;
        case C::goToNumber:         panel.openList (panel.getNumberBox()); break;
        case C::goToControl:        panel.openGoToControl(); break;
        case C::keyboardShortcuts:  panel.openKeyboardShortcuts(); break;
        case C::mapLibrary:         panel.openMapLibrary(); break;
        case C::pasteToGroup:       // its groups are items of the control menu
        default:                    return false;
    }

    return true;
}
