/*
 * Listens to desktop-wide focus changes for its whole lifetime and moves focus from a dialog
 * window to its default control.
 */
#include "FocusIntoDialogs.h"

FocusIntoDialogs::FocusIntoDialogs (const juce::Component& w) : mainWindow (w)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusIntoDialogs::~FocusIntoDialogs()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void FocusIntoDialogs::globalFocusChanged (juce::Component* focused)
{
    // No focus or an ordinary control gives null, so the change caused by the grab below goes no
    // further.
    auto* window = dynamic_cast<juce::ResizableWindow*> (focused);

    if (window == nullptr || window == &mainWindow || ! window->isOnDesktop() || ! window->hasKeyboardFocus (false))
        return;

    if (auto traverser = window->createKeyboardFocusTraverser())
        if (auto* first = traverser->getDefaultComponent (window))
            first->grabKeyboardFocus();
}
