#pragma once

#include "../editor/session/EditorSession.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Every way of quitting (Escape, the close button, the system's quit) comes here: with no map
// holding unsaved changes the program quits at once, as it always has; otherwise a box names the
// maps and asks, "Quit" or "Cancel". One box at a time: asking again while it shows does nothing.
class QuitConfirmation
{
public:
    void requestQuit (const EditorSession&, juce::Component* centreAround);
    bool isAsking() const   { return asking; }

private:
    bool asking = false;
};
