#include "LibraryTable.h"

using Column = tarvik::MapLibrary::Column;

namespace
{
    // Widths of the columns at the window's default size; the title takes what is left over.
    constexpr int columnWidths[] = { 200, 120, 130, 80, 55, 110, 65 };
}

LibraryTable::LibraryTable (tarvik::MapLibrary& l) : library (l)
{
    setModel (this);
    setTitle ("Maps");
    setRowHeight (22);
    setMultipleSelectionEnabled (false);

    for (int c = 0; c < tarvik::MapLibrary::columnCount; ++c)
        getHeader().addColumn (tarvik::MapLibrary::columnName ((Column) c), c + 1, columnWidths[c], 40, -1,
                               juce::TableHeaderComponent::notSortable);

    getHeader().setStretchToFitActive (true);
}

void LibraryTable::showRows()
{
    // Updating the content would report the old selection as a change: the library's own
    // selection is the one that counts, and it is put back here.
    const juce::ScopedValueSetter<bool> quiet (showing, true);
    updateContent();
    const auto row = library.selectedRow();

    if (row >= 0)
        selectRow (row, false, true);
    else
        deselectAllRows();

    repaint();
}

int LibraryTable::getNumRows()
{
    return library.visibleCount();
}

void LibraryTable::paintRowBackground (juce::Graphics& g, int row, int, int, bool rowIsSelected)
{
    g.fillAll (rowIsSelected ? juce::Colour (0xffcfe3ee) : (row % 2 == 0 ? juce::Colours::white : juce::Colour (0xfff4f4f4)));
}

void LibraryTable::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    const auto text = library.cellText (row, (Column) (column - 1));
    // A catalogue whose signature verified says so in green; an unsigned one in the quieter grey.
    auto colour = juce::Colours::black;

    if ((Column) (column - 1) == Column::trust)
        colour = text == "signed" ? juce::Colour (0xff1e7d32) : (text == "unsigned" ? juce::Colour (0xff8a5a00) : juce::Colours::black);

    g.setColour (colour);
    g.setFont (juce::Font (14.0f));
    g.drawText (text, 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void LibraryTable::selectedRowsChanged (int row)
{
    if (showing)
        return;

    library.select (row);

    if (onSelectionChange)
        onSelectionChange();
}

void LibraryTable::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    library.select (row);

    if (onOpen)
        onOpen();
}

void LibraryTable::returnKeyPressed (int)
{
    if (onOpen)
        onOpen();
}

juce::String LibraryTable::getCellTooltip (int row, int column)
{
    return library.cellText (row, (Column) (column - 1));
}
