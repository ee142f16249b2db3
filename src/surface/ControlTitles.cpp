/*
 * Words the names of controls and editor buttons, and the description of what a control sends.
 * controlTitle asks placeOfControl where a control lives and builds the name from that place's
 * group, position and page; the jog wheel and the single buttons are told apart by id instead.
 * Positions and layers count from 0 in a place and from 1 in a name. Nothing is kept between
 * calls.
 */
#include "ControlTitles.h"
#include "SurfacePlace.h"
#include "SelectionState.h"

namespace
{
    // By position in their groups, in the surface's order.
    const char* const navigationTitles[] { "Previous channel", "Next channel", "Previous bank", "Next bank" };

    // The transport buttons stand in two rows and are placed column by column (45 over 46, 48
    // over 49, ...); each is named after what its factory message does in a DAW: 51 sends Play,
    // 49 Stop, 46 strip 1's Solo.
    const char* const transportTitles[] { "Mute", "Solo", "Rewind", "Stop", "Fast forward", "Play", "Loop", "Record" };

    // The remainder gives a push the number of the knob it belongs to: position 5 in the upper
    // bank is past the four knobs, and 5 % 4 + 1 = 2 makes it "Knob push 2, upper bank".
    juce::String bankTitle (const SurfacePlace& knob)
    {
        const auto push = knob.position >= ControlIds::knobsPerBank;
        return (push ? "Knob push " : "Knob ") + juce::String (knob.position % ControlIds::knobsPerBank + 1)
             + (knob.upperBank ? ", upper bank" : ", lower bank");
    }

    juce::String jogTitle (int id, const SurfacePlace& jog)
    {
        // Told by its id before the position is looked at, or the wheel would be named as one of
        // the keys.
        if (id == ControlIds::jogWheel)
            return "Jog wheel";

        // The place holds the first jog mode that shows the key, 1 or 3, so a mode above 2 means
        // the second pair.
        return juce::String (jog.position == 0 ? "Jog key left" : "Jog key right")
             + (jog.jogMode > 2 ? ", second pair" : "");
    }

    juce::String ownButtonTitle (int id)
    {
        using namespace ControlIds;

        switch (id)
        {
            case recordArm:     return "Record arm";
            case mainKnobPush:  return "Main knob push";
            case enter:         return "Enter";
            case mainKnob:      return "Main knob";
            case faderTouch:    return "Fader touch";
            case fader:         return "Fader";
            // Controls 54 and 61 end here and are named by their number.
            default:            return "Button " + juce::String (id);
        }
    }
}

juce::String controlTitle (int id)
{
    const auto place = placeOfControl (id);

    if (! place.has_value())
        return "Control " + juce::String (id);

    switch (place->group)
    {
        case SurfaceGroup::channelButtons:
            return "Channel " + juce::String (place->position + 1) + ", layer " + juce::String (place->layer + 1);

        // The position indexes the title tables directly, here and for the transport buttons, so a
        // table must keep one title per position, in the group's order.
        case SurfaceGroup::navigationButtons:  return navigationTitles[place->position];
        case SurfaceGroup::transportButtons:   return transportTitles[place->position];
        case SurfaceGroup::sideButtons:        return "Side button " + juce::String (place->position + 1);
        case SurfaceGroup::knobs:              return bankTitle (*place);
        case SurfaceGroup::jogButtons:         return jogTitle (id, *place);

        // The device still has 54 and 61, though the surface shows no button for them.
        case SurfaceGroup::offSurface:
        case SurfaceGroup::ownButtons:
        default:                               return ownButtonTitle (id);
    }
}

juce::String editorButtonTitle (int fixedId)
{
    using namespace EditorButtonIds;

    // Layers count from 0, so id 102 is layer 2 and reads "Layer 3".
    if (isLayerButton (fixedId))
        return "Layer " + juce::String (layerOf (fixedId) + 1);
    if (fixedId == bank)  return "Knob bank";
    if (fixedId == lock)  return "Lock";

    switch (fixedId)
    {
        case 0:  return "Master";
        default: break;
    }

    // No 1 is added: mode 0 is the jog wheel and has no button, so id 110 is already "Jog mode 3".
    if (isJogModeButton (fixedId))
        return "Jog mode " + juce::String (jogModeOf (fixedId));

    return {};
}

juce::String controlDescription (const juce::String& mappingText)
{
    // Trimmed first, so that a text of blanks alone counts as nothing named.
    const auto text = mappingText.trim();
    return text.isEmpty() ? juce::String ("Sends nothing named") : "Sends " + text;
}
