#pragma once

#include "../../../model/OrvPlus.h"
#include "KeyboardComboBox.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The panel's three choosers. Each reads the model once, to show its current state; afterwards
// the panel keeps it in step and handles the user's choices.

// "Control Protocol": the family of the user-defined protocol, enabled only while one is current.
class CtPtclComboBox : public KeyboardComboBox
{
public:
    explicit CtPtclComboBox (const OrvPlus&);
    ~CtPtclComboBox() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtPtclComboBox)
};

// "Control Mode": the protocol, both user-defined ones sharing the fourth item.
class CtModeComboBox : public KeyboardComboBox
{
public:
    explicit CtModeComboBox (const OrvPlus&);
    ~CtModeComboBox() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtModeComboBox)
};

// "MCP Reference": the current map's DAW reference, enabled only under mackie and usrdef-mcp.
class CtMckComboBox : public KeyboardComboBox
{
public:
    explicit CtMckComboBox (const OrvPlus&);
    ~CtMckComboBox() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtMckComboBox)
};
