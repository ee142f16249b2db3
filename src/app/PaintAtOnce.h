#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Paints a window that has just been made visible, at once.
//
// JUCE maps a window inside setVisible but paints it only after the X server's Expose has come
// back and its next vertical-blank tick has come: a wait of 10-20 ms in which the program idles,
// and after which the first paint still has the typeface to find and every glyph to load.
// Painting straight after the map does that work in the wait. The map is done in order before
// the drawing, so the picture lands on the mapped window; where a window manager holds the map
// back, the drawing is lost and the Expose repaints the window as before, now with its glyphs
// loaded. Either way the Expose's own repaint follows and draws the same pixels.
void paintAtOnce (juce::Component& window);
