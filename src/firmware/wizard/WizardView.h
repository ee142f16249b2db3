#pragma once

#include "WizardBoxes.h"
#include <juce_data_structures/juce_data_structures.h>
#include <optional>

namespace tarvik
{
    // What the wizard's steps ask of the window that shows them: the user's choices, the boxes,
    // and showing what changed. The window decides nothing; a step waits for its answers.
    class WizardView
    {
    public:
        virtual ~WizardView() = default;

        // A port chosen in the port chooser: any device port, or with `preferredName` the port
        // holding it preselected. Nothing when the chooser was cancelled or closed.
        virtual std::optional<juce::String> choosePort (const juce::String& preferredName) = 0;

        // A release of the catalogue chosen in the version chooser; nothing when cancelled.
        virtual std::optional<juce::ValueTree> chooseRelease (const juce::ValueTree& catalogue) = 0;

        // A firmware file chosen in the file chooser, which opens at `start`; nothing when cancelled.
        virtual std::optional<juce::File> chooseFirmwareFile (const juce::File& start) = 0;

        virtual void showBox (const WizardBox&) = 0;
        virtual void showTitle (const juce::String&) = 0;
        virtual void showStatus (const juce::String&) = 0;

        // The line about the image: which file is loaded, and after an upgrade what was written.
        virtual void showImageLine (const juce::String&) {}

        // The step state or the progress changed (WizardFlow): the buttons and the bar follow.
        virtual void showStepState() = 0;
    };
}
