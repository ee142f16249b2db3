/*
 * Runs the edits of the selected control, reached through the command table or the control menu,
 * and shows what each one did. An edit goes to the session, whose returned report passes to the
 * status line. The menu answers later through a callback, which looks the chosen item up again and
 * then runs it through the same methods the table calls.
 */
#include "ManyControlsCommands.h"
#include "../../../surface/ui/MappableButton.h"
#include "../../commands/ControlMenu.h"
#include "ControlMenuView.h"
#include "FillSeriesComponent.h"

// Each action captures this object, so it must outlive any table that still runs them. Paste to
// group is absent because it needs a group, which a menu item supplies.
CommandActions ManyControlsCommands::commandActions()
{
    return { { EditorCommand::copy, [this] { copyControl(); } },
             { EditorCommand::paste, [this] { pasteControl(); } },
             { EditorCommand::fillSeries, [this] { fillSeries(); } },
             { EditorCommand::resetControl, [this] { resetControl(); } },
             { EditorCommand::controlMenu, [this] { openControlMenu(); } } };
}

void ManyControlsCommands::copyControl()
{
    if (view.selectedButton() != nullptr)
        showEditReport (session.copyControl (selectedControl()));
}

void ManyControlsCommands::pasteControl()
{
    if (view.selectedButton() != nullptr)
        showEditReport (session.paste (selectedControl()));
}

void ManyControlsCommands::pasteToGroup (PasteGroup group)
{
    showEditReport (session.pasteToGroup (group));
}

void ManyControlsCommands::fillSeries()
{
    if (view.selectedButton() == nullptr)
        return;

    // The dialog does not own its content; the content goes when this returns.
    auto content = std::make_unique<FillSeriesComponent> (session.model(), selectedControl());

    // Only a result of 1 goes on to the edit; any other ends here without a call to the session.
    if (view.panelDialogs().runSeriesDialog (*content, view.panelComponent()) != 1)
        return;

    const auto& series = content->getPreview();
    showEditReport (session.fillSeries (series.controls, series.start, series.step));
}

void ManyControlsCommands::resetControl()
{
    if (view.selectedButton() != nullptr)
        showEditReport (session.resetControl (selectedControl()));
}

void ManyControlsCommands::openControlMenu()
{
    auto* button = view.selectedButton();

    if (button == nullptr || ! isControlId (button->getControlNumber()))
        return;

    const auto controlId = button->getControlNumber();
    const auto menu = ControlMenuView::build (controlMenu (session, controlId));
    // The pointer turns null when the panel is deleted, and the callback tests it before running
    // anything. JUCE gives item 0 for a menu dismissed without a choice.
    juce::Component::SafePointer<juce::Component> panel (&view.panelComponent());

    view.panelDialogs().showControlMenu (menu, *button, [this, panel, controlId] (int itemId)
    {
        if (panel != nullptr && itemId != 0)
            runMenuItem (controlId, itemId);
    });
}

void ManyControlsCommands::runMenuItem (int controlId, int itemId)
{
    // The menu was for the control selected when it opened; it still is unless something else
    // changed the selection meanwhile, in which case the choice no longer applies.
    if (selectedControl() != controlId)
        return;

    // The menu is built afresh, so enabled and reason describe the session now, not when the menu
    // opened. An item that has since become disabled shows its reason instead of running, and an
    // id no longer found does nothing.
    const auto item = ControlMenuView::itemWithId (controlMenu (session, controlId), itemId);

    if (! item.has_value())
        return;

    if (! item->enabled)
    {
        view.panelStatus().showReport (item->reason);
        return;
    }

    switch (item->command)
    {
        case ControlCommand::copy:          copyControl(); break;
        case ControlCommand::paste:         pasteControl(); break;
        case ControlCommand::pasteToGroup:  pasteToGroup (*item->group); break;
        case ControlCommand::fillSeries:    fillSeries(); break;
        case ControlCommand::resetControl:  resetControl(); break;
        default:                            runOther (item->command); break;
    }
}

void ManyControlsCommands::showEditReport (const EditReport& report)
{
    view.panelStatus().showReport (report.text);
}
