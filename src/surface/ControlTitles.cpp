#include "ControlTitles.h"
#include "../editor/SelectionState.h"
#include "../model/Controls.h"

namespace
{
    // Ids 41-61 in id order: the buttons outside the channel strips. 54 and 61 have no button
    // of their own on the editor's surface, but the device still has them.
    const char* const otherButtonTitles[] {
        "Previous channel", "Next channel", "Previous bank", "Next bank",      // 41-44
        "Mute", "Rewind", "Record arm", "Fast forward", "Loop", "Solo",        // 45-50
        "Stop", "Play", "Record", "Button 54",                                 // 51-54
        "Side button 1", "Side button 2", "Side button 3", "Side button 4",     // 55-58
        "Side button 5", "Side button 6", "Button 61"                          // 59-61
    };

    constexpr int firstOtherButton = ControlIds::lastChannelStripButton + 1;

    juce::String bankTitle (const juce::String& what, int position, bool upper)
    {
        return what + " " + juce::String (position + 1) + (upper ? ", upper bank" : ", lower bank");
    }
}

juce::String controlTitle (int id)
{
    using namespace ControlIds;

    if (id >= 1 && id <= lastChannelStripButton)
        return "Channel " + juce::String ((id - 1) % 8 + 1) + ", layer " + juce::String ((id - 1) / 8 + 1);

    if (id >= firstOtherButton && id < mainKnobPush)
        return otherButtonTitles[id - firstOtherButton];

    if (id == mainKnobPush)  return "Main knob push";
    if (id >= firstLowerKnobPush && id < enter)
        return bankTitle ("Knob push", id - firstLowerKnobPush, false);
    if (id == enter)         return "Enter";

    switch (id)
    {
        case firstJogKey:      return "Jog key left";
        case firstJogKey + 1:  return "Jog key right";
        case thirdJogKey:      return "Jog key left, second pair";
        case lastJogKey:       return "Jog key right, second pair";
        default: break;
    }

    if (id >= firstUpperKnobPush && id <= lastUpperKnobPush)
        return bankTitle ("Knob push", id - firstUpperKnobPush, true);
    if (id == mainKnob)      return "Main knob";
    if (id >= firstLowerKnob && id < firstUpperKnob)
        return bankTitle ("Knob", id - firstLowerKnob, false);
    if (id >= firstUpperKnob && id <= lastKnob)
        return bankTitle ("Knob", id - firstUpperKnob, true);
    if (id == jogWheel)      return "Jog wheel";
    if (id == faderTouch)    return "Fader touch";
    if (id == fader)         return "Fader";

    return "Control " + juce::String (id);
}

juce::String editorButtonTitle (int fixedId)
{
    using namespace EditorButtonIds;

    if (fixedId >= firstLayer && fixedId < bank)
        return "Layer " + juce::String (fixedId - firstLayer + 1);
    if (fixedId == bank)  return "Knob bank";
    if (fixedId == lock)  return "Lock";

    switch (fixedId)
    {
        case 0:  return "Master";
        default: break;
    }

    if (fixedId >= jogModeButton (1) && fixedId <= jogModeButton (4))
        return "Jog mode " + juce::String (jogModeOf (fixedId));

    return {};
}

juce::String controlDescription (const juce::String& mappingText)
{
    const auto text = mappingText.trim();
    return text.isEmpty() ? juce::String ("Sends nothing named") : "Sends " + text;
}
