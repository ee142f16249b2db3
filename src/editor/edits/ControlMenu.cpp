/*
 * Builds the context menu as plain values, without carrying out any command. Each item pairs a
 * command with the result of a check: success enables it, failure greys it and supplies the
 * reason. The checks read the session as it is now, so a menu is true only for the moment it was
 * built.
 */
#include "ControlMenu.h"
#include "../../surface/ControlTitles.h"

namespace
{
    ControlMenuItem item (ControlCommand command, const juce::String& text, const juce::Result& applies)
    {
        ControlMenuItem i;
        i.command = command;
        i.text = text;
        // A successful result has an empty message, so an enabled item carries no reason.
        i.enabled = applies.wasOk();
        i.reason = applies.getErrorMessage();
        return i;
    }

    juce::Result seriesApplies (const EditorSession& session, int n)
    {
        const auto& model = session.model();
        const auto controls = seriesFrom (n);

        // Under any other protocol an empty group is not the reason given: the check below
        // decides.
        if (controls.empty() && model.getProtocol() == Protocol::usrdefMcp)
            return juce::Result::fail ("Fill series: " + controlTitle (n) + " belongs to no group of controls");

        // The first number can always start a series of one: the dialog shortens the rest.
        return checkSeries (model, { n }, 0, 1);
    }

    juce::Result resetApplies (const EditorSession& session, int n)
    {
        // Asked first, so a map that cannot be edited gives that as the reason, even for a control
        // that already has its factory message.
        if (auto editable = checkEditable (session.model(), "Reset"); editable.failed())
            return editable;

        if (hasFactoryAssignment (session.model(), n))
            return juce::Result::fail ("Reset: " + controlTitle (n) + " already sends its factory message");

        return juce::Result::ok();
    }
}

// The escaped bytes are the UTF-8 ellipsis; juce::String needs CharPointer_UTF8 here, as its plain
// char constructor expects ASCII.
const juce::String exportPictureText (juce::CharPointer_UTF8 ("Export Picture\xe2\x80\xa6"));
const juce::String deviceMonitorText (juce::CharPointer_UTF8 ("Device Monitor\xe2\x80\xa6"));

namespace
{
    ControlMenuItem exportItem()
    {
        auto exportPicture = item (ControlCommand::exportPicture, exportPictureText, juce::Result::ok());
        exportPicture.startsSection = true;
        return exportPicture;
    }
}

std::vector<ControlMenuItem> controlMenu (const EditorSession& session, int n)
{
    auto group = item (ControlCommand::pasteToGroup, "Paste to group", session.checkPasteInto ({}, "Paste to group"));

    for (auto g : allPasteGroups)
    {
        // Each group is checked with its own controls, so one can be greyed while its neighbour is
        // enabled.
        auto sub = item (ControlCommand::pasteToGroup, pasteGroupTitle (g, session.selection()),
                         session.checkPasteInto (controlsOf (g, session.selection()), "Paste to group"));
        sub.group = g;
        group.subItems.push_back (sub);
    }

    return { item (ControlCommand::copy, "Copy", checkEditable (session.model(), "Copy")),
             item (ControlCommand::paste, "Paste", session.checkPasteInto ({ n }, "Paste")),
             group,
             item (ControlCommand::fillSeries, juce::String (juce::CharPointer_UTF8 ("Fill series\xe2\x80\xa6")), seriesApplies (session, n)),
             item (ControlCommand::resetControl, "Reset this control", resetApplies (session, n)),
             exportItem(),
             item (ControlCommand::deviceMonitor, deviceMonitorText, juce::Result::ok()) };
}
