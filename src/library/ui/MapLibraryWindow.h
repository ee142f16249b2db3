#pragma once

#include "MapLibraryComponent.h"

// The "Map Library" window: not modal, so the editor works on beside it. It closes with Escape or
// its close button (the owner is told, and deletes it), and its place and size are kept in the
// settings for the next time it opens.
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

private:
    Preferences& preferences;
    MapLibraryComponent content;
    std::function<void()> closed;
};
