#pragma once

#include "../ChooserItems.h"
#include "KeyboardComboBox.h"

// The panel's three choosers, one kind of list each built from what the model says at the time
// (ChooserItems); afterwards the panel keeps it in step and handles the user's choices.
class ChooserComboBox : public KeyboardComboBox
{
public:
    explicit ChooserComboBox (const ChooserItems::Chooser&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChooserComboBox)
};

using CtPtclComboBox = ChooserComboBox;   // "Control Protocol"
using CtModeComboBox = ChooserComboBox;   // "Control Mode"
using CtMckComboBox = ChooserComboBox;    // "MCP Reference"
