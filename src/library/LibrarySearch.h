#pragma once

#include "LibrarySource.h"
#include <vector>

namespace tarvik
{
    // One map as the library lists it: which source, which of its entries, and the text a
    // search looks in, prepared once so that filtering as the user types stays quick.
    struct LibraryRow
    {
        int source = 0;
        int entry = 0;
        juce::String searchText;   // lower case
    };

    // Every entry of every source that was read, in the sources' order and then their catalogues'.
    std::vector<LibraryRow> libraryRows (const std::vector<LibrarySource>&);

    // The rows a search keeps: those whose text holds every blank-separated word of it, in any
    // case, in any order. A search with no words keeps them all. Indices into `rows`.
    std::vector<int> filterLibraryRows (const std::vector<LibraryRow>& rows, const juce::String& search);
}
