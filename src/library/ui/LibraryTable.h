#pragma once

#include "../MapLibrary.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The library's maps as a table: one row for each map the search keeps, one column for each of
// the library's columns. It shows what the library says and tells its owner when the user picks
// a row or opens one (a double click, Return).
class LibraryTable : public juce::TableListBox,
                     private juce::TableListBoxModel
{
public:
    explicit LibraryTable (tarvik::MapLibrary&);

    // After the library's rows or search changed: the rows again, the selection on its map.
    void showRows();

    std::function<void()> onSelectionChange, onOpen;

    // The cells' font, and the width a cell needs to show a text whole.
    static juce::Font cellFont();
    static int roomFor (const juce::String& text);

    void resized() override;

private:
    // Every column but Uses as wide as its name and its widest text among the rows shown; Uses
    // takes the rest of the list's width.
    void fitColumns();

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void selectedRowsChanged (int row) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    juce::String getCellTooltip (int row, int column) override;

    tarvik::MapLibrary& library;
    bool showing = false;
};
