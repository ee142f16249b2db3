#pragma once

#include "../MapLibrary.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The library's sources, one line each as the library words it: what each lists, or why it lists
// nothing, in red. It tells its owner when the user picks a line.
class LibrarySourceList : public juce::ListBox,
                          private juce::ListBoxModel
{
public:
    explicit LibrarySourceList (const tarvik::MapLibrary&);

    // After a source was added, read or removed.
    void showSources();

    // The catalogue the user picked: a source the user added (the built-in library is never one).
    bool hasCatalogueSelected() const;

    std::function<void()> onSelectionChange;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool isSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    const tarvik::MapLibrary& library;
};
