#pragma once

#include "../EditorCommands.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The table's keys as JUCE's key presses: every combination of modifiers a key is taken with.
juce::Array<juce::KeyPress> keyPressesOf (const CommandEntry&);

// The keyboard's Menu key, which JUCE reports only as a change of key state. Asked for as a key
// of JUCE's extended page (which keeps Windows from reading 0x5D as ']'): X11's XK_Menu,
// Windows' VK_APPS.
int menuKeyCode();
