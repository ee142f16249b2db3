#pragma once

#include "CommandKeys.h"
#include <map>

// The editor panel's commands, as JUCE's command manager knows them: the table's names, keys and
// can-run rule, and for each the part that does it. The parts give what they do (CommandActions)
// and the target only looks a command up, as a command goes on down a chain of targets to the
// one that owns it. The panel hands it every key its focused children leave, so a key runs the
// command the table gives it, and nothing else does.
class PanelCommands : public juce::ApplicationCommandTarget
{
public:
    // For the session whose state says what can run; keys are taken for `originator` (the panel).
    // owners: what each part does for its commands; a command no part does does nothing.
    PanelCommands (const EditorSession&, juce::Component& originator, const std::vector<CommandActions>& owners);
    ~PanelCommands() override;

    // Runs the command of the key, if one has it and it can run now; whether one ran.
    bool keyPressed (const juce::KeyPress&);

    // Runs a command as its menu item or key would; whether it ran.
    bool run (EditorCommand);

    juce::ApplicationCommandManager& getManager()   { return manager; }

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

private:
    const EditorSession& session;
    juce::Component& originator;
    std::map<EditorCommand, std::function<void()>> actions;
    juce::ApplicationCommandManager manager;

    JUCE_DECLARE_NON_COPYABLE (PanelCommands)
};
