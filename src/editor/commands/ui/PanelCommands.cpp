#include "PanelCommands.h"

PanelCommands::PanelCommands (const EditorSession& s, juce::Component& o, const std::vector<CommandActions>& owners)
    : session (s), originator (o)
{
    for (const auto& owner : owners)
        for (const auto& action : owner)
        {
            jassert (actions.count (action.command) == 0);   // each command has one owner
            actions[action.command] = action.perform;
        }

    // Commands go to the panel whatever holds the keyboard (a dialog of its own, a window that
    // is not on the screen in a test): it is the only target.
    manager.setFirstCommandTarget (this);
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
    return manager.getKeyMappings()->keyPressed (key, &originator);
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
    info.setActive (commandCanRun (entry.id, session));
    info.defaultKeypresses = keyPressesOf (entry);
}

bool PanelCommands::perform (const InvocationInfo& info)
{
    // Paste to group has no action of its own: its groups are items of the control menu.
    const auto action = actions.find ((EditorCommand) info.commandID);

    if (action == actions.end() || ! action->second)
        return false;

    action->second();
    return true;
}
