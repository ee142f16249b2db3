#pragma once

#include "MapLibraryComponent.h"

// The "Map Library" window: not modal, so the editor works on beside it. It closes with Escape
// (wherever the focus is in it), its close button, or once a map has been opened (the owner is
// told, and deletes it; the editor is painted again); its place and size are kept in the settings
// for the next time it opens.
class MapLibraryWindow : public juce::DocumentWindow
{
public:
    static const juce::String title;     // "Map Library"
    static const char* const placeKey;   // the settings key of its place and size

    MapLibraryWindow (Preferences&, LibraryDialogs&, MapLibraryComponent::OpenMap open, juce::Component& besides,
                      std::function<void()> onClose);
    ~MapLibraryWindow() override;

    MapLibraryComponent& getLibrary() noexcept   { return content; }

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    Preferences& preferences;
    MapLibraryComponent content;
    juce::Component::SafePointer<juce::Component> editor;   // the window it was opened beside
    std::function<void()> closed;
};
