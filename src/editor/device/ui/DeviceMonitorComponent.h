#pragma once

#include "../DeviceMonitor.h"
#include "../DeviceTouchInput.h"
#include "../../session/EditorSession.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The Device Monitor's content: one line at the top for the port, the lines of what the device
// sent (the newest at the bottom, followed unless the user has scrolled up), and Pause, Clear and
// Copy. Deliveries only add to the log; the list is brought up to date a few times a second, so
// a burst from the device costs the window one repaint. The port line follows the session when
// another port is chosen.
class DeviceMonitorComponent : public juce::Component,
                               private juce::ListBoxModel,
                               private juce::Timer,
                               private SessionListener
{
public:
    DeviceMonitorComponent (EditorSession&, const DeviceTouchInput&);
    ~DeviceMonitorComponent() override;

    // Messages from the device, with the selection state before them.
    void add (const juce::Array<juce::MidiMessage>&, const SelectionState& before);

    // Brings the port line and the list up to date now (the timer's work).
    void update();

    const devicemonitor::Log& getLog() const noexcept   { return log; }
    juce::ListBox& getList() noexcept                   { return list; }
    juce::Label& getPortLabel() noexcept                { return portLabel; }
    juce::Button& getPauseButton() noexcept             { return pauseButton; }
    juce::Button& getClearButton() noexcept             { return clearButton; }
    juce::Button& getCopyButton() noexcept              { return copyButton; }
    bool isFollowingNewest() const;

    // Escape closes the window: what the owner does then.
    std::function<void()> onEscape;

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    static constexpr int updateIntervalMs = 50;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void timerCallback() override   { update(); }
    void sessionChanged (const SessionChange&) override;

    EditorSession& session;
    const OrvPlus& model;
    const DeviceTouchInput& input;
    devicemonitor::Log log;
    bool changed = false;

    juce::Label portLabel;
    juce::ListBox list { "Device messages", this };
    juce::TextButton pauseButton { "Pause" }, clearButton { "Clear" }, copyButton { "Copy" };

    JUCE_DECLARE_NON_COPYABLE (DeviceMonitorComponent)
};
