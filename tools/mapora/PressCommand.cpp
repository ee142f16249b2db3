#include "Commands.h"
#include "HexFormat.h"
#include "shell/MessageLoopWait.h"
#include "Simulation.h"
#include "editor/DeviceTouchInput.h"
#include "editor/TouchSelection.h"
#include "surface/SurfacePlace.h"

namespace mapora
{
namespace
{
    // How long the tool lets the device's messages travel to it after the press.
    constexpr int deliveryMs = 50;

    // Where the editor's surface goes to show the control, in the selection state's own terms.
    juce::String describeSelection (const SelectionState& state)
    {
        const auto id = state.selectedControl;
        auto text = "editor selects: control " + juce::String (id);

        if (const auto place = placeOfControl (id))
        {
            if (place->group == SurfaceGroup::channelButtons)
                text << ", layer " << state.currentLayer;
            else if (place->group == SurfaceGroup::knobs)
                text << (state.upperKnobBank ? ", upper knob bank" : ", lower knob bank");
            else if (place->group == SurfaceGroup::jogButtons)
                text << ", jog mode " << state.jogMode;
        }

        return text;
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
    {
        printError (line.has ("--simulate") ? usageOf (line) : "press plays a control of the simulated device: it needs --simulate");
        return usageError;
    }

    if (idText.isEmpty() || idText.length() > 2 || ! idText.containsOnly ("0123456789") || ! isControlId (idText.getIntValue()))
    {
        printError ("ID needs a control id from 1 to " + juce::String (controlCount));
        return usageError;
    }

    Simulation simulation (line);

    if (simulation.getProblem().isNotEmpty())
    {
        printError (simulation.getProblem());
        return usageError;
    }

    FreshSession session;

    if (auto loaded = loadNamedMap (session, line); loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return operationFailed;
    }

    if (auto sent = simulation.sendMap (session.model()); sent.failed())
    {
        printError (sent.getErrorMessage());
        return operationFailed;
    }

    if (const auto logProblem = simulation.finishWireLog(); logProblem.isNotEmpty())
    {
        printError (logProblem);
        return operationFailed;
    }

    auto& device = *simulation.getDevice();
    const auto& model = session.model();
    juce::Array<juce::MidiMessage> heard;
    DeviceTouchInput input ([&heard] (const juce::MidiMessage& message) { heard.add (message); });
    input.listenTo (device.getPortName());

    if (auto pressed = device.press (idText.getIntValue()); pressed.failed())
    {
        printError (pressed.getErrorMessage());
        return operationFailed;
    }

    simulation.waitUntilDelivered();
    messageloop::runFor (deliveryMs);

    for (const auto& message : heard)
        printOut ("device sends: " + toHexLine (message));

    auto selection = session.selection();

    for (const auto& message : heard)
        if (const auto next = selectionForTouch (model, selection, message))
            selection = *next;

    printOut (selection.selectedControl == 0 ? juce::String ("editor selects: nothing") : describeSelection (selection));
    return success;
}
}
