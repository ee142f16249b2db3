#include "MainWindow.h"
#include "../editor/ContentComponent.h"

MainWindow::MainWindow (const juce::String& title)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new ContentComponent(), true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    setResizable (false, false);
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

    return DocumentWindow::keyPressed (key);
}
