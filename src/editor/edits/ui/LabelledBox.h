#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list of the panel with its label above it: black centred text, both shown, the list heard
// by `listener`.
inline void addLabelledBox (juce::Component& parent, juce::Label& label, juce::ComboBox& box, juce::ComboBox::Listener& listener)
{
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
    parent.addAndMakeVisible (box);
    box.addListener (&listener);
}
