#include "ContentComponent.h"
#include "../../surface/ui/SurfaceFrame.h"
#include "../device/ui/DeviceSelectComponent.h"

// The panel's commands: its buttons, its keys and the about box. Every result the model reports
// reaches the user: a failed save or load shows the model's text, as a failed send does.

void ContentComponent::buttonClicked (juce::Button* button)
{
    if (auto* clicked = dynamic_cast<MappableButton*> (button))
    {
        surfaceSelection.select (*clicked);

        // A right-click selects as any click does, then opens the control's menu.
        if (clicked->isPopupMenuClick() && isControlId (clicked->getControlNumber()))
            openControlMenu();
    }
}

void ContentComponent::setDialogs (PanelDialogs& d)
{
    dialogs = &d;
}

void ContentComponent::connect()
{
    // The dialog does not own its content; the content goes when this returns, whatever the result.
    auto content = std::make_unique<DeviceSelectComponent>();

    if (dialogs->runDeviceDialog (*content, *this) > 0)
        session.connect (content->selectedDeviceName);
}

void ContentComponent::sendData()
{
    const auto sent = session.send();
    dialogs->showWarning ("Send Mapping", sent.failed() ? sent.getErrorMessage() : juce::String ("Done!"));
}

void ContentComponent::openControlMenu()
{
    juce::Component::SafePointer<ContentComponent> panel (this);
    manyControls.openControlMenu ([panel] (ControlCommand command)
    {
        if (panel != nullptr)
            panel->commands.run (command);
    });
}

void ContentComponent::openFirmwareUpgrade()
{
    dialogs->runFirmwareUpgrade (*this);
}

void ContentComponent::runTimingCheck()
{
    dialogs->pause (3000);
    dialogs->showModalMessage ("3s.");
    dialogs->pause (3000);
    dialogs->showModalMessage ("next 3s.");
}

void ContentComponent::resetTables()
{
    session.resetTables();
}

bool ContentComponent::keyPressed (const juce::KeyPress& key)
{
    // A list's popup is open inside the panel: every key is the popup's, none is the panel's.
    if (isCurrentlyBlockedByAnotherModalComponent())
        return true;

    commands.keyPressed (key);

    // Never consumed: the window still sees every key (Escape quits it).
    return false;
}

bool ContentComponent::keyStateChanged (bool isKeyDown)
{
    // The Menu key reaches JUCE only as a change of key state: once per press, however long held.
    const auto down = isKeyDown && juce::KeyPress::isKeyCurrentlyDown (menuKeyCode());

    if (down && ! menuKeyDown && ! isCurrentlyBlockedByAnotherModalComponent())
        commands.run (EditorCommand::controlMenu);

    menuKeyDown = down;
    return false;
}
