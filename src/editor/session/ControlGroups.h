#pragma once

#include "../../surface/SelectionState.h"
#include <juce_core/juce_core.h>
#include <vector>

// The groups of controls that one edit can reach at once: Paste to group writes a whole group,
// and a series fills the rest of a group from one control on.

// What Paste to group offers, in the menu's order.
enum class PasteGroup
{
    layerChannels,   // the eight channel buttons of the current layer
    allChannels,     // all 40 channel buttons
    bankKnobs,       // the four knobs of the current bank
    transport,       // the eight transport buttons
    side             // the six side buttons
};

constexpr PasteGroup allPasteGroups[] { PasteGroup::layerChannels, PasteGroup::allChannels, PasteGroup::bankKnobs,
                                        PasteGroup::transport, PasteGroup::side };

// The group's controls in id order; the layer and the bank are the state's.
std::vector<int> controlsOf (PasteGroup, const SelectionState&);

// "Channel buttons of layer 2", "All 40 channel buttons", "Knobs of the lower bank",
// "Transport buttons", "Side buttons".
juce::String pasteGroupTitle (PasteGroup, const SelectionState&);

// The controls a series from control `id` runs through: it and the rest of its group in id order.
// The groups are the channel buttons of its layer, the knobs of its bank, the knob pushes of its
// bank, the transport buttons and the side buttons; any other control belongs to none (empty).
std::vector<int> seriesFrom (int id);

// A name for some controls, as a user reads them: "Channel 3, layer 2" for one,
// "Channel 1–8, layer 2", "Knob push 2–4, upper bank", "Side button 1–6" for a run of one group,
// else the first and the last: "Mute to Record".
juce::String controlsTitle (const std::vector<int>& controls);
