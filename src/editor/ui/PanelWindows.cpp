/*
 * Keeps at most one each of four non-modal windows, held by unique_ptrs that are null while
 * closed, and launches the about box, which owns itself. Every open method first looks at its
 * pointer: a set one brings the existing window forward or focuses it, a null one builds it. Each
 * window receives a close callback made by later(), which resets the pointer from the message
 * loop. The device monitor also hooks a watcher into the touch input, which has to go before the
 * window does.
 */
#include "PanelWindows.h"
#include "../../surface/ui/SurfaceFrame.h"
#include "AboutComponent.h"

PanelWindows::PanelWindows (PanelView& v, EditorSession& s, DeviceTouchSelection& touch, std::function<void (int)> g,
                            MapLibraryComponent::OpenMap open)
    : view (v), panel (v.panelComponent()), session (s), model (s.model()), deviceTouch (touch), goTo (std::move (g)), openLibraryMap (std::move (open))
{
}

PanelWindows::~PanelWindows()
{
    *alive = false;
    closeDeviceMonitor();
    closeMapLibrary();
}

CommandActions PanelWindows::commandActions()
{
    // Apart from the about entry, these actions capture this, so the table must not be run once
    // this object is gone.
    return { { EditorCommand::about, [] { openAboutBox(); } },
             { EditorCommand::deviceMonitor, [this] { openDeviceMonitor(); } },
             { EditorCommand::goToControl, [this] { openGoToControl(); } },
             { EditorCommand::keyboardShortcuts, [this] { openKeyboardShortcuts(); } },
             { EditorCommand::mapLibrary, [this] { openMapLibrary (view.panelDialogs()); } } };
}

std::function<void()> PanelWindows::later (std::function<void (PanelWindows&)> close)
{
    // Not from inside the window's own call: it is deleted once that call has returned.
    return [this, close, weak = std::weak_ptr<bool> (alive)]
    {
        // The weak_ptr lets a close still queued when this object dies find that out and do
        // nothing, instead of calling through a dangling this.
        juce::MessageManager::callAsync ([this, close, weak]
        {
            if (auto stillHere = weak.lock(); stillHere != nullptr && *stillHere)
                close (*this);
        });
    };
}

void PanelWindows::openAboutBox()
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

void PanelWindows::openDeviceMonitor()
{
    if (deviceMonitor != nullptr)
    {
        deviceMonitor->toFront (true);
        return;
    }

    deviceMonitor = std::make_unique<DeviceMonitorWindow> (session, deviceTouch.getInput(), panel,
                                                           later ([] (PanelWindows& w) { w.closeDeviceMonitor(); }));

    deviceTouch.setWatcher ([this] (const juce::Array<juce::MidiMessage>& messages, const SelectionState& before)
    {
        if (deviceMonitor != nullptr)
            deviceMonitor->getMonitor().add (messages, before);
    });
}

void PanelWindows::closeDeviceMonitor()
{
    // The watcher captures this and feeds the monitor, so it is detached before the window is
    // deleted. With no monitor open, both lines change nothing that matters.
    deviceTouch.setWatcher (nullptr);
    deviceMonitor = nullptr;
}

void PanelWindows::openMapLibrary (LibraryDialogs& dialogs)
{
    if (mapLibrary != nullptr)
    {
        mapLibrary->toFront (true);
        return;
    }

    mapLibrary = std::make_unique<MapLibraryWindow> (model.preferences(), dialogs, openLibraryMap, panel,
                                                     later ([] (PanelWindows& w) { w.closeMapLibrary(); }));
}

void PanelWindows::closeMapLibrary()
{
    mapLibrary = nullptr;
}

void PanelWindows::openKeyboardShortcuts()
{
    if (shortcuts != nullptr)
    {
        shortcuts->toFront (true);
        return;
    }

    shortcuts = std::make_unique<KeyboardShortcutsWindow> (panel, later ([] (PanelWindows& w) { w.shortcuts = nullptr; }));
}

void PanelWindows::openGoToControl()
{
    if (goToBox == nullptr)
    {
        goToBox = std::make_unique<GoToControlBox> (goTo, later ([] (PanelWindows& w) { w.goToBox = nullptr; }));

        // Over the surface, under the title, where the eye already is.
        panel.addAndMakeVisible (*goToBox);
        // Centred once, on creation: a panel 1000 wide and a box 300 wide give x = 350. Asking
        // again leaves the box where it is.
        goToBox->setTopLeftPosition ((panel.getWidth() - goToBox->getWidth()) / 2, SurfaceFrame::top + 40);
    }

    // JUCE expects a component to be on screen when it takes the focus, so a box in a hidden panel
    // is created without it.
    if (goToBox->isShowing())
        goToBox->getField().grabKeyboardFocus();
}
