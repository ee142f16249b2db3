#pragma once

#include <juce_core/juce_core.h>
#include <functional>

namespace tarvik
{
    // Port names by the rules of the wizard's device search and port chooser.
    namespace portnames
    {
        // Whether a name holds the upgrade port's text as a whole word, as a user's choice is judged.
        bool namesUpgradePort (const juce::String& name);

        // Input ports that may be a device: no duplicates, no empty names, nothing of "Microsoft",
        // and upgrade ports only when they are asked for.
        juce::StringArray deviceInputs (bool includeUpgradePorts);

        // The port chooser's list: output ports without duplicates, empty names or "Microsoft".
        juce::StringArray chooserOutputs();

        // The item a chooser preselects for a preferred name: the first listed name containing
        // it, provided exactly one does; -1 otherwise.
        int preselectedIndex (const juce::StringArray& names, const juce::String& preferred);

        // The item the chooser falls back on when its choice's port went while it was open: the
        // preselection for a preferred name, else the first item.
        int refreshFallbackIndex (const juce::StringArray& names, const juce::String& preferred);

        // Whether the chooser's OK takes a choice: anything but "Microsoft" without a preferred
        // name; an upgrade port with one.
        bool chooserAccepts (const juce::String& choice, const juce::String& preferred);

        // The preselection of a chooser with a preferred name: a device that has just switched
        // may still be enumerating, so up to three looks, the message loop running for three
        // pauses of `pauseMs` after each look that finds nothing. The first index `look` gives
        // that is not negative; -1 when no look found one.
        int searchPreselection (const std::function<int()>& look, int pauseMs);
    }
}
