#include "ContentComponent.h"
#include "../../surface/ui/SurfaceFrame.h"
#include "AboutComponent.h"
#include "../device/ui/DeviceSelectComponent.h"

// The panel's commands: its buttons, its keys and the about box. Every result the model reports
// reaches the user: a failed save or load shows the model's text, as a failed send does.

void ContentComponent::buttonClicked (juce::Button* button)
{
    if (auto* clicked = dynamic_cast<MappableButton*> (button))
    {
        selectControl (*clicked);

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
    {
        model.setDeviceName (content->selectedDeviceName);
        deviceTouch.listenTo (content->selectedDeviceName);
    }

    statusLine.refresh();
}

void ContentComponent::sendData()
{
    const auto sent = session.send();
    statusLine.refresh();
    dialogs->showWarning ("Send Mapping", sent.failed() ? sent.getErrorMessage() : juce::String ("Done!"));
}

void ContentComponent::showLoadedModel()
{
    modeBox.setSelectedItemIndex (familyIndex (model.getProtocol()), juce::dontSendNotification);
    stabilize_controls();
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

void ContentComponent::openAboutBox()
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "About This Mapora";
    options.content.setOwned (new AboutComponent());
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    options.componentToCentreAround = nullptr;

    // Modal while shown; it deletes itself and its content when closed.
    options.launchAsync();
}

void ContentComponent::openDeviceMonitor()
{
    if (deviceMonitor != nullptr)
    {
        deviceMonitor->toFront (true);
        return;
    }

    juce::Component::SafePointer<ContentComponent> panel (this);
    deviceMonitor = std::make_unique<DeviceMonitorWindow> (model, deviceTouch.getInput(), *this, [panel]
    {
        // Not from inside the window's own call: it is deleted once that has returned.
        juce::MessageManager::callAsync ([panel] { if (panel != nullptr) panel->closeDeviceMonitor(); });
    });

    deviceTouch.setWatcher ([panel] (const juce::Array<juce::MidiMessage>& messages, const SelectionState& before)
    {
        if (panel != nullptr && panel->deviceMonitor != nullptr)
            panel->deviceMonitor->getMonitor().add (messages, before);
    });
}

void ContentComponent::closeDeviceMonitor()
{
    deviceTouch.setWatcher (nullptr);
    deviceMonitor = nullptr;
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
    stabilize_controls();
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

void ContentComponent::openKeyboardShortcuts()
{
    if (shortcuts != nullptr)
    {
        shortcuts->toFront (true);
        return;
    }

    juce::Component::SafePointer<ContentComponent> panel (this);
    shortcuts = std::make_unique<KeyboardShortcutsWindow> (*this, [panel]
    {
        // Not from inside the window's own call: it is deleted once that has returned.
        juce::MessageManager::callAsync ([panel] { if (panel != nullptr) panel->shortcuts = nullptr; });
    });
}

void ContentComponent::openGoToControl()
{
    if (goToBox != nullptr)
    {
        goToBox->getField().grabKeyboardFocus();
        return;
    }

    juce::Component::SafePointer<ContentComponent> panel (this);
    goToBox = std::make_unique<GoToControlBox> ([panel] (int n) { if (panel != nullptr) panel->goToControl (n); },
                                                [panel]
    {
        // Not from inside the box's own call: it is deleted once that has returned.
        juce::MessageManager::callAsync ([panel] { if (panel != nullptr) panel->goToBox = nullptr; });
    });

    // Over the surface, under the title, where the eye already is.
    addAndMakeVisible (*goToBox);
    goToBox->setTopLeftPosition ((getWidth() - goToBox->getWidth()) / 2, SurfaceFrame::top + 40);

    if (goToBox->isShowing())
        goToBox->getField().grabKeyboardFocus();
}
