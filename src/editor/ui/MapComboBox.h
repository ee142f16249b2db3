#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One of the three message-parameter lists; the panel fills it and handles its choices.
class MapComboBox : public juce::ComboBox
{
public:
    MapComboBox() : juce::ComboBox (juce::String()) {}
    ~MapComboBox() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapComboBox)
};
