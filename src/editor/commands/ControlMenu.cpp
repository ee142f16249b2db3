/*
 * Turns checks on the session into menu items: a juce::Result decides whether an item is enabled
 * and also supplies its reason, so the two cannot disagree. Names come from the command table
 * through commandEntry. The session is only read, so the menu is a snapshot of the moment it was
 * built.
 */
#include "ControlMenu.h"
#include "../session/EditorSession.h"
#include "../../surface/ControlTitles.h"

namespace
{
    // An empty `text` falls back to the command's name in the table. A passed check has an empty
    // error message, so an enabled item carries no reason.
    ControlMenuItem item (ControlCommand command, const juce::Result& applies, const juce::String& text = {})
    {
        ControlMenuItem i;
        i.command = command;
        i.text = text.isNotEmpty() ? text : commandEntry (command).name;
        i.enabled = applies.wasOk();
        i.reason = applies.getErrorMessage();
        return i;
    }

    juce::Result seriesApplies (const EditorSession& session, int n)
    {
        const auto& model = session.model();
        const auto controls = seriesFrom (n);

        // An empty series is refused here only under usrdef-mcp; under other protocols checkSeries
        // decides, and its message is the one shown.
        if (controls.empty() && model.getProtocol() == Protocol::usrdefMcp)
            return juce::Result::fail ("Fill series: " + controlTitle (n) + " belongs to no group of controls");

        // The first number can always start a series of one: the dialog shortens the rest.
        return checkSeries (model, { n }, 0, 1);
    }

    juce::Result resetApplies (const EditorSession& session, int n)
    {
        // Asked first, so an uneditable map gives that reason even for a control already at its
        // factory message.
        if (auto editable = checkEditable (session.model(), "Reset"); editable.failed())
            return editable;

        if (hasFactoryAssignment (session.model(), n))
            return juce::Result::fail ("Reset: " + controlTitle (n) + " already sends its factory message");

        return juce::Result::ok();
    }
}

// Static initialisation has no set order between source files; commandEntry can be called this
// early because its table is built on first use.
const juce::String exportPictureText = commandEntry (ControlCommand::exportPicture).name;
const juce::String deviceMonitorText = commandEntry (ControlCommand::deviceMonitor).name;
const juce::String mapLibraryText = commandEntry (ControlCommand::mapLibrary).name;

namespace
{
    ControlMenuItem exportItem()
    {
        auto exportPicture = item (ControlCommand::exportPicture, juce::Result::ok());
        exportPicture.startsSection = true;
        return exportPicture;
    }
}

std::vector<ControlMenuItem> controlMenu (const EditorSession& session, int n)
{
    // The parent is checked with no controls named and each sub-item with its own group's, so one
    // group can be greyed while others are not.
    auto group = item (ControlCommand::pasteToGroup, session.checkPasteInto ({}, "Paste to group"));

    for (auto g : allPasteGroups)
    {
        auto sub = item (ControlCommand::pasteToGroup, session.checkPasteInto (controlsOf (g, session.selection()), "Paste to group"),
                         pasteGroupTitle (g, session.selection()));
        sub.group = g;
        group.subItems.push_back (sub);
    }

    return { item (ControlCommand::copy, checkEditable (session.model(), "Copy")),
             item (ControlCommand::paste, session.checkPasteInto ({ n }, "Paste")),
             group,
             item (ControlCommand::fillSeries, seriesApplies (session, n)),
             item (ControlCommand::resetControl, resetApplies (session, n)),
             exportItem(),
             item (ControlCommand::mapLibrary, juce::Result::ok()),
             item (ControlCommand::deviceMonitor, juce::Result::ok()) };
}
