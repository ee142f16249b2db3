#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A library map's whole sheet in a window of its own, at its size, scrolled when the screen is
// smaller. Not modal; Escape or its close button closes it (the owner is told).
class LibrarySheetWindow : public juce::DocumentWindow
{
public:
    LibrarySheetWindow (const juce::String& title, const juce::Image& sheet, juce::Component& besides,
                        std::function<void()> onClose);

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

    const juce::Image& getSheet() const noexcept   { return image.getImage(); }

private:
    juce::ImageComponent image;
    juce::Viewport viewport;
    std::function<void()> closed;
};
