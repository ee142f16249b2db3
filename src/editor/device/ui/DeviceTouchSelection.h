#pragma once

#include "../DeviceTouchInput.h"
#include "../../session/EditorSession.h"

// The panel's half of touch to select: what the device sends on its input port selects the
// control that sends it (TouchSelection.h decides which, and where the surface must be), shown
// by re-binding the surface's groups and then selecting the control's button as a click does,
// which lights the group's buttons and fills the lists. A message that matches no control, and
// anything under the HUI family, changes nothing. Of a burst, only the last control touched is
// shown: the ones before it would be replaced at once.
//
// It listens to the input port of the device the session is connected to, and follows the
// session when another is chosen.
class DeviceTouchSelection : private SessionListener
{
public:
    // Where a touched control is shown: the surface's selection, as a click makes it.
    class View
    {
    public:
        virtual ~View() = default;
        virtual void showSelection (const SelectionState&) = 0;
    };

    DeviceTouchSelection (EditorSession&, View&);
    ~DeviceTouchSelection() override;

    // Listens to the device's input port of this name (the chosen output port's name).
    void listenTo (const juce::String& portName)   { input.listenTo (portName); }
    DeviceTouchInput& getInput() noexcept          { return input; }

    // What messages from the device do; true when they selected a control.
    bool touch (const juce::Array<juce::MidiMessage>&);

    // Also hands every delivery, with the selection state before it, to someone else (the
    // device monitor); nothing to stop.
    using Watcher = std::function<void (const juce::Array<juce::MidiMessage>&, const SelectionState& before)>;
    void setWatcher (Watcher w)                    { watcher = std::move (w); }

private:
    void sessionChanged (const SessionChange&) override;

    EditorSession& session;
    View& view;
    Watcher watcher;
    DeviceTouchInput input;

    JUCE_DECLARE_NON_COPYABLE (DeviceTouchSelection)
};
