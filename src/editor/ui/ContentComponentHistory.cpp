#include "ContentComponent.h"

// Undo and redo: the session puts the content, the protocol and the selection of a step back;
// the panel shows them as a click on the changed control would have.

void ContentComponent::undo()
{
    session.undo();
}

void ContentComponent::redo()
{
    session.redo();
}

void ContentComponent::showHistoryStep()
{
    // As stabilize_controls, but the map stays exactly as the step holds it: the buttons are
    // bound again (its nodes are new) without rewriting it from the tables.
    showProtocolWidgets();
    surface.bindAllButtons();

    surfaceSelection.reselect();
}

void ContentComponent::setAccessibleTitles()
{
    protocolBox.setTitle ("Control Protocol");
    modeBox.setTitle ("Control Mode");
    mckBox.setTitle ("MCP Reference");

}
