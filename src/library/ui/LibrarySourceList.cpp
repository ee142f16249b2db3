/*
 * Shows the library's sources as list rows whose numbers are used directly as indices into
 * library.sources(), so the list keeps no copy of them and has to be told through showSources when
 * they change.
 */
#include "LibrarySourceList.h"

LibrarySourceList::LibrarySourceList (const tarvik::MapLibrary& l) : juce::ListBox ("Sources"), library (l)
{
    setModel (this);
    setRowHeight (20);
    setTitle ("Sources");
}

void LibrarySourceList::showSources()
{
    updateContent();
    repaint();
}

bool LibrarySourceList::hasCatalogueSelected() const
{
    const auto row = getSelectedRow();
    // Row 0 is the built-in library and no selection is -1, so both fail the lower bound; the
    // upper one covers a row left over after the sources shrank.
    return row >= 1 && row < (int) library.sources().size();
}

int LibrarySourceList::getNumRows()
{
    return (int) library.sources().size();
}

void LibrarySourceList::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool isSelected)
{
    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    if (isSelected)
        g.fillAll (juce::Colour (0xffcfe3ee));

    // A source that failed says why in red; the others in black.
    g.setColour (library.sources()[(size_t) row].failed() ? juce::Colour (0xffb00020) : juce::Colours::black);
    g.setFont (juce::Font (13.0f));
    g.drawText (library.sourceLine (row), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void LibrarySourceList::selectedRowsChanged (int)
{
    if (onSelectionChange)
        onSelectionChange();
}
