#include "MapLibraryWindow.h"

const juce::String MapLibraryWindow::title ("Map Library");
const char* const MapLibraryWindow::placeKey = "mapLibraryWindow";

MapLibraryWindow::MapLibraryWindow (Preferences& p, LibraryDialogs& dialogs, MapLibraryComponent::OpenMap open,
                                    juce::Component& besides, std::function<void()> onClose)
    : juce::DocumentWindow (title, juce::Colour (0xffeeeeee), juce::DocumentWindow::closeButton),
      preferences (p), content (p, dialogs, std::move (open)), editor (besides.getTopLevelComponent()),
      closed (std::move (onClose))
{
    setUsingNativeTitleBar (true);
    setContentNonOwned (&content, true);
    setResizable (true, false);
    setResizeLimits (640, 420, 4000, 3000);
    content.onEscape = [this] { closeButtonPressed(); };
    content.onOpened = [this] { closeButtonPressed(); };

    // Where the user left it last time; over the editor the first time.
    if (const auto place = preferences.keptText (placeKey); place.isEmpty() || ! restoreWindowStateFromString (place))
        centreAroundComponent (&besides, getWidth(), getHeight());

    setVisible (true);
    content.getSearchBox().grabKeyboardFocus();
}

MapLibraryWindow::~MapLibraryWindow()
{
    preferences.keepText (placeKey, getWindowStateAsString());
    clearContentComponent();

    // Without a window manager to ask for it, X leaves what was under this window as it was until
    // something else is drawn there: the editor paints itself again where the library stood.
    setVisible (false);

    if (editor != nullptr)
        editor->repaint();
}

bool MapLibraryWindow::keyPressed (const juce::KeyPress& key)
{
    // Escape reaches here from any child that does not keep it, and when the window itself has
    // the keyboard focus.
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }

    return juce::DocumentWindow::keyPressed (key);
}

void MapLibraryWindow::closeButtonPressed()
{
    // Saved before the callback, in which the owner may delete this window.
    preferences.keepText (placeKey, getWindowStateAsString());

    if (closed)
        closed();
}
