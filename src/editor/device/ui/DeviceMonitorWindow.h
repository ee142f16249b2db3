#pragma once

#include "DeviceMonitorComponent.h"

// The "Device Monitor" window: not modal, so the editor works on beside it. It closes with
// Escape or its close button (the owner is told, and deletes it), and its place and size are
// kept in the settings for the next time it opens.
class DeviceMonitorWindow : public juce::DocumentWindow
{
public:
    static const juce::String title;
    static const char* const placeKey;   // the settings key of its place and size

    DeviceMonitorWindow (EditorSession&, const DeviceTouchInput&, juce::Component& besides, std::function<void()> onClose);
    ~DeviceMonitorWindow() override;

    DeviceMonitorComponent& getMonitor() noexcept   { return monitor; }

    void closeButtonPressed() override;

private:
    OrvPlus& model;
    DeviceMonitorComponent monitor;
    std::function<void()> closed;
};
