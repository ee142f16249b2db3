#include "QuitConfirmation.h"
#include "../editor/session/EditorStatus.h"

void QuitConfirmation::requestQuit (const EditorSession& session, juce::Component* centreAround)
{
    const auto unsaved = session.mapsWithUnsavedChanges();

    if (unsaved.isEmpty())
    {
        juce::JUCEApplication::quit();
        return;
    }

    if (asking)
        return;

    asking = true;

    // Asynchronous, so that the request returns at once: the close button's and the system's
    // callers are not kept waiting inside a modal loop. Escape in the box means Cancel.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, quitBoxTitle, quitQuestion (unsaved),
                                        quitButtonText, cancelButtonText, centreAround,
                                        juce::ModalCallbackFunction::create ([this] (int result)
                                        {
                                            asking = false;

                                            if (result == 1)
                                                juce::JUCEApplication::quit();
                                        }));
}
