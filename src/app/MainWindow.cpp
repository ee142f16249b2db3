#include "MainWindow.h"
#include "PaintAtOnce.h"
#include "../editor/ui/EditorPanel.h"

MainWindow::MainWindow (const juce::String& title, EditorSession& session)
    : DocumentWindow (title, juce::Colour (0xffeeeeee),
                      juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                      false)
{
    // Changing the title bar or the resizability of a window already on the desktop makes the
    // system window again; settling both first puts exactly one window on the screen.
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    setContentOwned (new ContentComponent (session), true);
    addToDesktop();

    // The zoom needs the window's screen; it is settled before the window shows, at its size.
    if (auto* panel = dynamic_cast<ContentComponent*> (getContentComponent()))
        panel->applyZoomAtStart();

    centreWithSize (getWidth(), getHeight());
    setVisible (true);

    juce::Desktop::getInstance().addFocusChangeListener (this);

    if (auto* panel = dynamic_cast<ContentComponent*> (getContentComponent()))
        panel->focusHome();

    paintAtOnce (*this);
}

void MainWindow::childBoundsChanged (juce::Component* child)
{
    // When another X client destroys the window, JUCE reads its bounds as empty and shrinks the
    // panel to nothing on the way out; the window has one fixed size, so that is not followed.
    if (child == getContentComponent() && child != nullptr && (child->getWidth() <= 0 || child->getHeight() <= 0))
        return;

    DocumentWindow::childBoundsChanged (child);
}

void MainWindow::afterFirstPaint (std::function<void()> work)
{
    firstPaintWork = std::move (work);

    if (painted)
        startFirstPaintWork();
}

void MainWindow::paintOverChildren (juce::Graphics&)
{
    painted = true;
    startFirstPaintWork();
}

void MainWindow::startFirstPaintWork()
{
    if (firstPaintWork == nullptr)
        return;

    // Not inside the paint: the work may open a box.
    juce::MessageManager::callAsync ([work = std::move (firstPaintWork)] { work(); });
    firstPaintWork = nullptr;
}

MainWindow::~MainWindow()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void MainWindow::globalFocusChanged (juce::Component* focused)
{
    if (auto* panel = getContentComponent(); panel != nullptr && panel->isParentOf (focused))
        lastFocusedInPanel = focused;
}

void MainWindow::focusGained (FocusChangeType)
{
    // The window itself has the focus when the system gives it back (after a dialog closed, or
    // when X moved it away and back): the keyboard user continues where they were on the panel,
    // not on a window that Tab cannot leave.
    if (! hasKeyboardFocus (false))
        return;

    if (lastFocusedInPanel != nullptr && lastFocusedInPanel->isShowing())
        lastFocusedInPanel->grabKeyboardFocus();
    else if (auto* panel = dynamic_cast<ContentComponent*> (getContentComponent()))
        panel->focusHome();
}

namespace
{
    void requestQuit()
    {
        if (auto* app = juce::JUCEApplication::getInstance())
            app->systemRequestedQuit();
    }
}

void MainWindow::closeButtonPressed()
{
    requestQuit();
}

bool MainWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        requestQuit();
        return true;
    }

    // After a dialog closes the window itself may hold the focus (X gives it back to the window,
    // not to the component that had it); the panel's keys still reach the panel. Keys that came
    // up through the panel are not given to it twice.
    if (auto* panel = getContentComponent(); panel != nullptr && ! panel->hasKeyboardFocus (true))
        panel->keyPressed (key);

    return DocumentWindow::keyPressed (key);
}
