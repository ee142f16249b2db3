#pragma once

#include "KeyboardComboBox.h"

// One of the three message-parameter lists; the panel fills it and handles its choices.
class MapComboBox : public KeyboardComboBox
{
public:
    MapComboBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapComboBox)
};
