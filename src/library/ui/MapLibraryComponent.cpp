/*
 * Ties the library's rows, the downloads and the map cache to the widgets. A change to the search
 * or the sources goes into the library first; the table then shows its rows again, and
 * showSelection brings the buttons, description and preview in line with the selected entry.
 * Opening and saving hand an action to withSelectedMap, which runs it once the map is at hand, and
 * fetchEnded reports how a download went. A timer copies the state of the work into the progress
 * bar and Cancel button.
 */
#include "MapLibraryComponent.h"
#include "LibraryPictures.h"
#include "../KeptCatalogues.h"
#include "../../shell/LocalFiles.h"

namespace
{
    const juce::String libraryBoxTitle ("Map Library");
    constexpr int libraryProgressPollMs = 100;
}

MapLibraryComponent::MapLibraryComponent (Preferences& p, LibraryDialogs& d, OpenMap open)
    : preferences (p), dialogs (d), openMap (std::move (open)), library (tarvik::keptCatalogues (p))
{
    searchBox.onTextChange = [this]
    {
        library.setSearch (searchBox.getText());
        table.showRows();
        // The table puts the selection back without reporting it, so the preview and buttons have
        // to be refreshed here.
        showSelection();
    };
    // Return takes the search as it is typed now (the box tells of changes on the message loop,
    // which a fast typist's Return may overtake) and goes on to the first map it keeps.
    searchBox.onReturnKey = [this]
    {
        library.setSearch (searchBox.getText());
        table.showRows();

        if (library.visibleCount() > 0)
        {
            // A negative selectedRow means that no row shown is selected, and jmax turns it into
            // the first row; a selection at row 3 stays at 3.
            table.selectRow (juce::jmax (0, library.selectedRow()));
            table.grabKeyboardFocus();
        }
    };

    // The box keeps Escape to itself and tells of it later, on the message loop.
    searchBox.onEscapeKey = [this] { if (onEscape) onEscape(); };

    table.onSelectionChange = [this] { showSelection(); };
    table.onOpen = [this] { openSelected(); };
    sourceList.onSelectionChange = [this] { removeButton.setEnabled (sourceList.hasCatalogueSelected()); };
    preview.onClick = [this] { showWholeSheet(); };

    addButton.onClick = [this] { addCatalogue(); };
    removeButton.onClick = [this] { removeSelectedSource(); };
    sheetButton.onClick = [this] { showWholeSheet(); };
    cancelButton.onClick = [this] { work.cancel(); };
    saveButton.onClick = [this] { saveSelected(); };
    openButton.onClick = [this] { openSelected(); };

    setUpChildren();

    for (const auto& catalogue : library.catalogues())
        readSource (catalogue);

    showSources();
    table.showRows();
    showSelection();
    // Called by hand so that the progress bar and Cancel are right at once, not only after the
    // first 100 ms.
    timerCallback();
    startTimer (libraryProgressPollMs);
    // The size comes last: it lays out the children, and the table fits its columns again, now to
    // its real width.
    setSize (1240, 640);
}

MapLibraryComponent::~MapLibraryComponent()
{
    *alive = false;
    stopTimer();
    sheetWindow = nullptr;
}

void MapLibraryComponent::readSource (const tarvik::CatalogueAddress& catalogue)
{
    work.readSource (catalogue, [this] (const tarvik::LibrarySource& source)
    {
        library.sourceRead (source);
        timerCallback();
        showSources();
        table.showRows();
        showSelection();
    });
}

// Settles one of three states: nothing selected, the map at hand and drawn, or the map still to be
// fetched. The last starts the fetch, and fetchEnded calls back here when it succeeds.
void MapLibraryComponent::showSelection()
{
    const auto* entry = library.selectedEntry();
    const bool chosen = entry != nullptr;
    openButton.setEnabled (chosen);
    saveButton.setEnabled (chosen);
    // The sheet needs the map itself, not just its entry, so the button stays off until a map at
    // hand turns it on below.
    sheetButton.setEnabled (false);

    if (! chosen)
    {
        previewed = nullptr;
        preview.showText (library.visibleCount() == 0 ? "No map matches" : "Choose a map to see it here");
        description.setText ({}, juce::dontSendNotification);
        return;
    }

    description.setText (entry->description + (entry->author.isNotEmpty() ? "\nBy " + entry->author : juce::String()),
                         juce::dontSendNotification);

    if (const auto* map = maps.selectedMap())
    {
        // Drawn once for each map chosen, not again at each key typed into the search.
        if (map != previewed || ! preview.getPicture().isValid())
            preview.showPicture (librarypictures::surface (map->map));

        // Serves only as an identity: it is compared with the selected map's address and never
        // read through.
        previewed = map;
        sheetButton.setEnabled (true);
        return;
    }

    previewed = nullptr;
    preview.showText ("Downloading...");
    // The action is empty because only the fetch is wanted; the drawing happens when fetchEnded
    // calls showSelection again.
    withSelectedMap ([] (const tarvik::LibraryMap&) {});
}

void MapLibraryComponent::withSelectedMap (std::function<void (const tarvik::LibraryMap&)> then)
{
    maps.withSelectedMap (std::move (then), [this] (const tarvik::LibraryMapCache::FetchEnd& end) { fetchEnded (end); });
}

void MapLibraryComponent::fetchEnded (const tarvik::LibraryMapCache::FetchEnd& end)
{
    timerCallback();

    if (end.result.failed())
    {
        say (end.entry.title + ": " + end.result.getErrorMessage());

        // Another map may have been chosen during the download; the failure is then only told in
        // the message line and the preview is left alone.
        if (end.stillSelected)
        {
            previewed = nullptr;
            preview.showText (end.result.getErrorMessage());
        }

        // Going on to showSelection would ask for the missing map again, and a failing download
        // would repeat itself.
        return;
    }

    if (end.stillSelected)
        showSelection();
}

void MapLibraryComponent::openSelected()
{
    withSelectedMap ([this] (const tarvik::LibraryMap& map)
    {
        // onOpened has to be the last step: the window answers it by telling its owner to close,
        // which may delete this component.
        if (openMap (map) && onOpened)
            onOpened();
    });
}

void MapLibraryComponent::saveSelected()
{
    withSelectedMap ([this] (const tarvik::LibraryMap& map)
    {
        const auto proposed = preferences.lastMapFolder().getChildFile (map.entry.id + mappingFileExtension);
        const auto file = askMappingFileToSave (dialogs, "Save Map As", proposed, libraryBoxTitle);

        if (! file)
            return;

        // The bytes held with the map are written as they are, not rebuilt from its parsed tree.
        if (! replaceFileContents (*file, map.bytes.getData(), map.bytes.getSize()))
            return dialogs.showWarning (libraryBoxTitle, "Could not write " + file->getFullPathName());

        say ("Saved " + map.entry.title + " to " + file->getFileName());
    });
}

void MapLibraryComponent::addCatalogue()
{
    if (const auto typed = dialogs.askCatalogueToAdd())
        addCatalogue (typed->address, typed->publicKey);
}

void MapLibraryComponent::addCatalogue (const juce::String& address, const juce::String& publicKey)
{
    tarvik::CatalogueAddress added;

    if (const auto checked = tarvik::checkCatalogueToAdd (address, publicKey, library.catalogues(), added); checked.failed())
    {
        say (checked.getErrorMessage());
        return;
    }

    // The catalogue joins the library first, because keepCatalogues stores the library's own list.
    library.addCatalogue (added);
    keepCatalogues();
    readSource (added);
    showSources();
    say ("Added " + added.address);
}

void MapLibraryComponent::removeSelectedSource()
{
    if (! sourceList.hasCatalogueSelected())
        return;

    // A copy, since the source it is read from is removed before the message names it.
    const auto address = library.sources()[(size_t) sourceList.getSelectedRow()].catalogue.address;
    library.removeCatalogue (address);
    keepCatalogues();
    showSources();
    table.showRows();
    showSelection();
    say ("Removed " + address);
}

void MapLibraryComponent::showWholeSheet()
{
    const auto* map = maps.selectedMap();

    if (map == nullptr)
        return;

    // Twice the page's size: its small texts stay readable on screen.
    const auto sheet = librarypictures::sheet (*map, 2);
    // A sheet already open is replaced, so there is at most one. At scale 2 the page is 1240 x
    // 1754 pixels.
    sheetWindow = std::make_unique<LibrarySheetWindow> (map->entry.title, sheet, *this, [this, weak = std::weak_ptr<bool> (alive)]
    {
        // The window itself makes this call, so deleting it at once would destroy it, and this
        // callback, while still running. If the component goes before the queued call runs, the
        // weak pointer has expired or the flag reads false, and sheetWindow is not touched.
        juce::MessageManager::callAsync ([this, weak] { if (auto here = weak.lock(); here && *here) sheetWindow = nullptr; });
    });
}

void MapLibraryComponent::keepCatalogues()
{
    tarvik::keepCatalogues (preferences, library.catalogues());
}

void MapLibraryComponent::say (const juce::String& text)
{
    messageText = text;
    message.setText (text, juce::dontSendNotification);
}

void MapLibraryComponent::showSources()
{
    sourceList.showSources();
    removeButton.setEnabled (sourceList.hasCatalogueSelected());
}

void MapLibraryComponent::timerCallback()
{
    const bool busy = work.isBusy();
    // The bar holds a reference to this value and reads it by itself, so storing it is enough.
    progressValue = work.fractionDone();
    progressBar.setTextToDisplay (work.activity());
    progressBar.setVisible (busy);
    cancelButton.setVisible (busy);
}

bool MapLibraryComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey && onEscape)
    {
        onEscape();
        // Returning true stops the key here; the window's own keyPressed would otherwise close a
        // second time.
        return true;
    }

    return false;
}
