#include "ContentComponent.h"
#include "../edits/ui/FillSeriesComponent.h"

// The edits of many controls: the session makes each one, and the panel shows the outcome as it
// shows an undone step: the map's buttons bound again, the selected control's lists refilled.

void ContentComponent::copyControl()
{
    if (selectedButton() != nullptr)
        showEditReport (session.copyControl (selection.selectedControl));
}

void ContentComponent::pasteControl()
{
    if (selectedButton() != nullptr)
        showEditReport (session.paste (selection.selectedControl));
}

void ContentComponent::pasteToGroup (PasteGroup group)
{
    showEditReport (session.pasteToGroup (group));
}

void ContentComponent::fillSeries()
{
    if (selectedButton() == nullptr)
        return;

    // The dialog does not own its content; the content goes when this returns.
    auto content = std::make_unique<FillSeriesComponent> (model, selection.selectedControl);

    if (dialogs->runSeriesDialog (*content, *this) != 1)
        return;

    const auto& series = content->getPreview();
    showEditReport (session.fillSeries (series.controls, series.start, series.step));
}

void ContentComponent::resetControl()
{
    if (selectedButton() != nullptr)
        showEditReport (session.resetControl (selection.selectedControl));
}

void ContentComponent::openControlMenu()
{
    auto* button = selectedButton();

    if (button == nullptr || ! isControlId (button->getControlNumber()))
        return;

    const auto controlId = button->getControlNumber();
    const auto menu = ControlMenuView::build (controlMenu (session, controlId));
    juce::Component::SafePointer<ContentComponent> panel (this);

    dialogs->showControlMenu (menu, *button, [panel, controlId] (int itemId)
    {
        if (panel != nullptr && itemId != 0)
            panel->runControlMenuItem (controlId, itemId);
    });
}

void ContentComponent::runControlMenuItem (int controlId, int itemId)
{
    // The menu was for the control selected when it opened; it still is unless something else
    // changed the selection meanwhile, in which case the choice no longer applies.
    if (selection.selectedControl != controlId)
        return;

    const auto item = ControlMenuView::itemWithId (controlMenu (session, controlId), itemId);

    if (! item.has_value())
        return;

    if (! item->enabled)
    {
        statusLine.showReport (item->reason);
        return;
    }

    switch (item->command)
    {
        case ControlCommand::copy:          copyControl(); break;
        case ControlCommand::paste:         pasteControl(); break;
        case ControlCommand::pasteToGroup:  pasteToGroup (*item->group); break;
        case ControlCommand::fillSeries:    fillSeries(); break;
        case ControlCommand::resetControl:  resetControl(); break;
        case ControlCommand::exportPicture: exportPicture(); break;
        case ControlCommand::deviceMonitor: openDeviceMonitor(); break;
        default:                            break;
    }
}

void ContentComponent::showEditReport (const EditReport& report)
{
    if (report.result.wasOk())
        showHistoryStep();

    statusLine.showReport (report.text);
}
