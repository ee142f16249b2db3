/*
 * Hands KeyboardComboBox an empty name; the behaviour all comes from there.
 */
#include "MapComboBox.h"

MapComboBox::MapComboBox() : KeyboardComboBox (juce::String()) {}
