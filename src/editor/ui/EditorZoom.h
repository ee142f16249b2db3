#pragma once

#include "../Zoom.h"
#include "../commands/EditorCommands.h"
#include "../session/ui/StatusLine.h"
#include <juce_gui_basics/juce_gui_basics.h>

class OrvPlus;

// Zooms the editor: JUCE's global scale factor draws every window of the program (the main
// window, its dialogs, boxes, menus, the wizard) at the chosen size with text and images drawn
// anew, and the main window grows to hold the panel at its own size. The window stays on its
// screen: a zoom it would not fit falls back to the largest step that fits, and the status line
// says so.
class EditorZoom
{
public:
    // For the panel, which must outlive this; the model keeps the user's choice.
    EditorZoom (juce::Component& panel, OrvPlus&, StatusLine&);

    // Ctrl+=, Ctrl+- and Ctrl+0, for the command table.
    CommandActions commandActions();

    // The zoom the window starts with: the one chosen last, else the screen's own scale.
    void applyAtStart();

    // One step up, one step down, back to 100 % (Ctrl+=, Ctrl+- and Ctrl+0 by the command table).
    void zoomIn();
    void zoomOut();
    void zoomNormal();

    // A zoom chosen by the user: applied as far as the screen allows, kept, and told.
    void choose (int percent);

    // The zoom in effect, in percent.
    static int current();

private:
    juce::ResizableWindow* windowOnDesktop() const;
    zoom::ScreenRoom screenRoom (juce::ResizableWindow&) const;
    int apply (int wanted);

    juce::Component& panel;
    OrvPlus& model;
    StatusLine& statusLine;
};
