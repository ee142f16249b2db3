#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keyboard use of the device surface: the arrow keys move the focus to the nearest button in
// their direction, as the buttons lie on the device, and Space selects the focused button as a
// click does (Return already does, as for every JUCE button). Tab moves through the surface in
// reading order, as JUCE's focus order gives it.
class SurfaceKeyboard : public juce::KeyListener
{
public:
    explicit SurfaceKeyboard (juce::Component& surface);
    ~SurfaceKeyboard() override;

    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;

    // The button the focus moves to from `from` for an arrow of direction (dx, dy); nullptr
    // when no button lies that way.
    juce::Button* neighbour (const juce::Component& from, int dx, int dy) const;

private:
    juce::Component& surface;

    JUCE_DECLARE_NON_COPYABLE (SurfaceKeyboard)
};
