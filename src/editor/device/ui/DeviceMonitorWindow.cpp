/*
 * Shows the monitor component in a native window that opens again with the state it last had.
 * Escape and the close button both run closeButtonPressed(), which stores that state and then
 * leaves the rest to the owner's callback.
 */
#include "DeviceMonitorWindow.h"

const juce::String DeviceMonitorWindow::title ("Device Monitor");
const char* const DeviceMonitorWindow::placeKey = "deviceMonitorWindow";

DeviceMonitorWindow::DeviceMonitorWindow (EditorSession& session, const DeviceTouchInput& input, juce::Component& besides,
                                          std::function<void()> onClose)
    : juce::DocumentWindow (title, juce::Colour (0xffeeeeee), juce::DocumentWindow::closeButton),
      model (session.model()), monitor (session, input), closed (std::move (onClose))
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&monitor, true);
    setResizable (true, false);
    setResizeLimits (420, 220, 4000, 3000);
    monitor.onEscape = [this] { closeButtonPressed(); };

    // Where the user left it last time; beside the editor the first time.
    if (const auto place = model.preferences().keptText (placeKey); place.isEmpty() || ! restoreWindowStateFromString (place))
        centreAroundComponent (&besides, getWidth(), getHeight());

    setVisible (true);
    monitor.grabKeyboardFocus();
}

DeviceMonitorWindow::~DeviceMonitorWindow()
{
    model.preferences().keepText (placeKey, getWindowStateAsString());
    // The monitor is a member and so is destroyed before the DocumentWindow base, which must let
    // go of it first.
    clearContentComponent();
}

void DeviceMonitorWindow::closeButtonPressed()
{
    // Stored before the callback, since the owner may delete this window there; nothing may touch
    // a member after it.
    model.preferences().keepText (placeKey, getWindowStateAsString());

    if (closed)
        closed();
}
