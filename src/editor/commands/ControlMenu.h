#pragma once

#include "EditorCommands.h"
#include "../session/ControlGroups.h"

// The surface's context menu for a control, as values: which items it has, which can apply and,
// for those that cannot, why. Its items are commands of the editor's table, named as the table
// names them. The panel shows it and runs the chosen item's command.

struct ControlMenuItem
{
    ControlCommand command = ControlCommand::copy;
    std::optional<PasteGroup> group;           // Paste to group's sub-items
    juce::String text;                         // the command's name, or the group's title
    bool enabled = true;
    juce::String reason;                       // why a greyed item cannot apply
    std::vector<ControlMenuItem> subItems;     // Paste to group's groups
    bool startsSection = false;                // drawn after a separator: it acts on the whole map
};

// "Export Picture…": the menu's last item, and the panel's Ctrl+E.
extern const juce::String exportPictureText;
// "Device Monitor…": the item after it, and the panel's M.
extern const juce::String deviceMonitorText;
extern const juce::String mapLibraryText;

// The menu for control n of the session's current map, with the session's copy and selection.
std::vector<ControlMenuItem> controlMenu (const EditorSession&, int n);
