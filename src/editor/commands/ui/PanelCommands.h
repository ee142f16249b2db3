#pragma once

#include "CommandKeys.h"

class ContentComponent;

// The editor panel's commands, as JUCE's command manager knows them: the table's names, keys and
// can-run rule, and what each does in the panel. The panel hands it every key its focused
// children leave, so a key runs the command the table gives it, and nothing else does.
class PanelCommands : public juce::ApplicationCommandTarget
{
public:
    explicit PanelCommands (ContentComponent&);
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
    ContentComponent& panel;
    juce::ApplicationCommandManager manager;

    JUCE_DECLARE_NON_COPYABLE (PanelCommands)
};
