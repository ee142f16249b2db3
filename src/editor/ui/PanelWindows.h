#pragma once

#include "../commands/ui/GoToControlBox.h"
#include "../commands/ui/KeyboardShortcutsWindow.h"
#include "../device/ui/DeviceMonitorWindow.h"
#include "../device/ui/DeviceTouchSelection.h"
#include "../../library/ui/MapLibraryWindow.h"
#include "../commands/EditorCommands.h"
#include "PanelView.h"

// The windows the panel opens beside itself, none of them modal: the Device Monitor, the
// Keyboard Shortcuts list, the Go to Control box over the panel, and the about box. Each opens
// once: asked again, it comes to the front. Each closes itself (Escape, its close button) and is
// deleted once its own call has returned.
class PanelWindows
{
public:
    // For the panel, which must outlive this, over its touch input; goTo selects a control.
    // openLibraryMap: a map of the library, checked, to be opened into its map as a file is.
    PanelWindows (PanelView& panel, EditorSession&, DeviceTouchSelection&, std::function<void (int)> goTo,
                  MapLibraryComponent::OpenMap openLibraryMap);
    ~PanelWindows();

    // About, Device Monitor, Go to Control, Keyboard Shortcuts and Map Library, for the command table.
    CommandActions commandActions();

    static void openAboutBox();

    void openDeviceMonitor();
    void closeDeviceMonitor();
    DeviceMonitorWindow* getDeviceMonitor() noexcept         { return deviceMonitor.get(); }

    void openKeyboardShortcuts();
    KeyboardShortcutsWindow* getKeyboardShortcuts() noexcept { return shortcuts.get(); }

    void openMapLibrary (LibraryDialogs&);
    void closeMapLibrary();
    MapLibraryWindow* getMapLibrary() noexcept               { return mapLibrary.get(); }

    void openGoToControl();
    GoToControlBox* getGoToControlBox() noexcept             { return goToBox.get(); }

private:
    // Runs `close` on the message loop later, unless the panel has gone meanwhile.
    std::function<void()> later (std::function<void (PanelWindows&)> close);

    PanelView& view;
    juce::Component& panel;
    EditorSession& session;
    OrvPlus& model;
    DeviceTouchSelection& deviceTouch;
    std::function<void (int)> goTo;
    MapLibraryComponent::OpenMap openLibraryMap;

    std::unique_ptr<DeviceMonitorWindow> deviceMonitor;
    std::unique_ptr<KeyboardShortcutsWindow> shortcuts;
    std::unique_ptr<GoToControlBox> goToBox;
    std::unique_ptr<MapLibraryWindow> mapLibrary;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
