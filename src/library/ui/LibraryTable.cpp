#include "LibraryTable.h"

using Column = tarvik::MapLibrary::Column;

namespace
{
    // Widths before the first fit; every column but Uses is then as wide as its widest text.
    constexpr int columnWidths[] = { 200, 120, 130, 80, 55, 110, 65 };
    constexpr int cellPadding = 4;          // each side of a cell's text
    constexpr int smallestUsesWidth = 80;   // Uses, a list of words, takes what is left, elided

    float textWidth (const juce::Font& font, const juce::String& text)
    {
        return font.getStringWidthFloat (text);
    }
}

juce::Font LibraryTable::cellFont()
{
    return juce::Font (14.0f);
}

int LibraryTable::roomFor (const juce::String& text)
{
    return (int) std::ceil (textWidth (cellFont(), text)) + 2 * cellPadding + 1;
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

    // The columns are fitted to their texts instead (fitColumns): stretched to the list's width,
    // a wide title would be squeezed back into an elided one.
    getHeader().setStretchToFitActive (false);
}

void LibraryTable::fitColumns()
{
    // The header draws its names in a bold font of half its height, inset as the cells are.
    const juce::Font headerFont ((float) getHeader().getHeight() * 0.5f, juce::Font::bold);
    int fixed = 0;

    for (int c = 0; c < tarvik::MapLibrary::columnCount; ++c)
    {
        const auto column = (Column) c;

        if (column == Column::uses)
            continue;

        int width = (int) std::ceil (textWidth (headerFont, tarvik::MapLibrary::columnName (column))) + 2 * cellPadding + 4;

        for (int row = 0; row < library.visibleCount(); ++row)
            width = juce::jmax (width, roomFor (library.cellText (row, column)));

        getHeader().setColumnWidth (c + 1, width);
        fixed += width;
    }

    const auto room = getViewport() != nullptr ? getViewport()->getMaximumVisibleWidth() : getWidth();
    getHeader().setColumnWidth ((int) Column::uses + 1, juce::jmax (smallestUsesWidth, room - fixed));
}

void LibraryTable::resized()
{
    juce::TableListBox::resized();
    fitColumns();
}

void LibraryTable::showRows()
{
    // Updating the content would report the old selection as a change: the library's own
    // selection is the one that counts, and it is put back here.
    const juce::ScopedValueSetter<bool> quiet (showing, true);
    updateContent();
    fitColumns();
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
    g.setFont (cellFont());
    g.drawText (text, cellPadding, 0, width - 2 * cellPadding, height, juce::Justification::centredLeft, true);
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
