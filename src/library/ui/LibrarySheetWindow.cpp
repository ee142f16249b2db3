/*
 * Shows a map's sheet at one image pixel to one component pixel inside a viewport, opens the
 * window at once, and sends both the close button and Escape to the owner's callback.
 */
#include "LibrarySheetWindow.h"

LibrarySheetWindow::LibrarySheetWindow (const juce::String& title, const juce::Image& sheet, juce::Component& besides,
                                        std::function<void()> onClose)
    : juce::DocumentWindow (title, juce::Colours::white, juce::DocumentWindow::closeButton), closed (std::move (onClose))
{
    setUsingNativeTitleBar (true);
    image.setImage (sheet);
    image.setSize (sheet.getWidth(), sheet.getHeight());
    // False leaves the image with this window: it is a member, and the viewport must not delete
    // it.
    viewport.setViewedComponent (&image, false);
    viewport.setScrollBarsShown (true, false);
    setContentNonOwned (&viewport, false);
    setResizable (true, false);

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                          ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                          : juce::Rectangle<int> (1280, 1024);
    const auto width = sheet.getWidth() + viewport.getScrollBarThickness();
    setResizeLimits (300, 200, width, sheet.getHeight());
    // A 1400 pixel sheet on a screen with 1040 usable pixels opens 960 high and scrolls.
    centreAroundComponent (&besides, width, juce::jmin (sheet.getHeight(), area.getHeight() - 80));
    setVisible (true);
    viewport.setWantsKeyboardFocus (true);
    viewport.grabKeyboardFocus();
}

void LibrarySheetWindow::closeButtonPressed()
{
    if (closed)
        closed();
}

bool LibrarySheetWindow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        // The owner may delete the window in its callback, so no member is touched after this
        // call.
        closeButtonPressed();
        return true;
    }

    return juce::DocumentWindow::keyPressed (key);
}
