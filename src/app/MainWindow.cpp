#include "MainWindow.h"
#include "../editor/ui/ContentComponent.h"

MainWindow::MainWindow (const juce::String& title)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                      false)
{
    // Changing the title bar or the resizability of a window already on the desktop makes the
    // system window again; settling both first puts exactly one window on the screen.
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    setContentOwned (new ContentComponent(), true);
    addToDesktop();
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

bool MainWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
        return true;
    }

    // After a dialog closes the window itself may hold the focus (X gives it back to the window,
    // not to the component that had it); the panel's keys still reach the panel. Keys that came
    // up through the panel are not given to it twice.
    if (auto* panel = getContentComponent(); panel != nullptr && ! panel->hasKeyboardFocus (true))
        panel->keyPressed (key);

    return DocumentWindow::keyPressed (key);
}
