#pragma once

#include "../session/EditorSession.h"

// The surface's context menu for a control, as values: which items it has, which can apply and,
// for those that cannot, why. The panel shows it and runs the chosen item's command.

enum class ControlCommand
{
    copy = 1,
    paste,
    pasteToGroup,   // its sub-items carry the group
    fillSeries,
    resetControl,
    exportPicture,  // the sheet of the whole map, as Ctrl+E
    deviceMonitor   // the Device Monitor window, as M
};

struct ControlMenuItem
{
    ControlCommand command = ControlCommand::copy;
    std::optional<PasteGroup> group;           // Paste to group's sub-items
    juce::String text;                         // "Copy", "Paste", "Paste to group", "Fill series…", ...
    bool enabled = true;
    juce::String reason;                       // why a greyed item cannot apply
    std::vector<ControlMenuItem> subItems;     // Paste to group's groups
    bool startsSection = false;                // drawn after a separator: it acts on the whole map
};

// "Export Picture…": the menu's last item, and the panel's Ctrl+E.
extern const juce::String exportPictureText;
// "Device Monitor…": the item after it, and the panel's M.
extern const juce::String deviceMonitorText;

// The menu for control n of the session's current map, with the session's copy and selection.
std::vector<ControlMenuItem> controlMenu (const EditorSession&, int n);
