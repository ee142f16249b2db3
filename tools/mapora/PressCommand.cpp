#include "CommandOpening.h"
#include "editor/device/DeviceTouchInput.h"
#include "editor/device/TouchSelection.h"
#include "link/WireText.h"
#include "shell/MessageLoopWait.h"
#include "surface/ControlTitles.h"
#include "surface/SelectionState.h"
#include "surface/SurfacePlace.h"

namespace mapora
{
namespace
{
    // Where the editor's surface goes to show the control, in the selection state's own terms.
    juce::String describeSelection (const SelectionState& state)
    {
        const auto id = state.selectedControl;
        auto text = "editor selects: control " + juce::String (id);

        if (const auto place = placeOfControl (id))
        {
            if (place->group == SurfaceGroup::channelButtons)
                text << ", " << editorButtonTitle (EditorButtonIds::layerButton (state.currentLayer)).toLowerCase();   // "layer 1" to "layer 5", as the editor's layer buttons count
            else if (place->group == SurfaceGroup::knobs)
                text << (state.upperKnobBank ? ", upper knob bank" : ", lower knob bank");
            else if (place->group == SurfaceGroup::jogButtons)
                text << ", jog mode " << state.jogMode;
        }

        return text;
    }

    // What the editor's touch to select makes of the messages, from the session's selection.
    juce::String selectionAfter (EditorSession& session, const juce::Array<juce::MidiMessage>& heard)
    {
        const auto selection = selectionForTouches (session.model(), session.selection(), heard).value_or (session.selection());
        return selection.selectedControl == 0 ? juce::String ("editor selects: nothing") : describeSelection (selection);
    }

    // Plays control `id` on the simulated device and collects what the device sends for it, as
    // the editor hears it on the device's input port.
    juce::Result pressAndListen (Simulation& simulation, int id, juce::Array<juce::MidiMessage>& heard)
    {
        auto& device = *simulation.getDevice();
        DeviceTouchInput input ([&heard] (const juce::MidiMessage& message) { heard.add (message); });
        input.listenTo (device.getPortName());

        if (auto pressed = device.press (id); pressed.failed())
            return pressed;

        simulation.waitUntilDelivered();
        messageloop::runFor (Simulation::deliveryMs);
        return juce::Result::ok();
    }

    int playControl (Simulation& simulation, EditorSession& session, int id)
    {
        if (auto sent = simulation.sendMap (session.model()); sent.failed())
            return fail (sent.getErrorMessage());

        if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
            return fail (logProblem);

        juce::Array<juce::MidiMessage> heard;

        if (auto pressed = pressAndListen (simulation, id, heard); pressed.failed())
            return fail (pressed.getErrorMessage());

        for (const auto& message : heard)
            printOut ("device sends: " + midiHexLine (message));

        printOut (selectionAfter (session, heard));
        return success;
    }
}

// Sends the map to the simulated device, plays one of its controls there and listens on the
// device's input port as the editor does: what the device sent, and which control the editor's
// touch to select would pick for it.
int runPress (const CommandLine& line)
{
    const auto expectedArguments = line.value ("--protocol") ? 1 : 2;
    const auto idText = line.positional[0];

    if (line.positional.size() != expectedArguments || ! line.has ("--simulate"))
        return refuse (line.has ("--simulate") ? usageOf (line) : "press plays a control of the simulated device: it needs --simulate");

    if (idText.isEmpty() || idText.length() > 2 || ! idText.containsOnly ("0123456789") || ! isControlId (idText.getIntValue()))
        return refuse ("ID needs a control id from 1 to " + juce::String (controlCount));

    return withSimulationAndMap (line, [id = idText.getIntValue()] (Simulation& simulation, EditorSession& session)
    {
        return playControl (simulation, session, id);
    });
}
}
