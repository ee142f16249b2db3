#pragma once

#include "LibraryDialogs.h"
#include "LibraryPreview.h"
#include "LibrarySheetWindow.h"
#include "LibrarySourceList.h"
#include "LibraryTable.h"
#include "../LibraryMapCache.h"
#include "../../shell/Preferences.h"

// The map library's window content: a search over the maps of the built-in library and of every
// catalogue added, the selected map's surface drawn from the map itself, its whole sheet at a
// click, Open and Save As, the sources each with its state, Add Catalogue and Remove, and the
// downloads' progress with Cancel. Nothing here decides: the library (MapLibrary) says what is
// listed and shown, the work (LibraryWork) downloads, the cache (LibraryMapCache) keeps each map
// fetched, and the host opens maps and asks the user through its dialogs.
class MapLibraryComponent : public juce::Component,
                            private juce::Timer
{
public:
    // open: a map checked against its entry and read, to be opened as a file is; true once it is
    // open (false when the user kept the map they had, or it did not load).
    using OpenMap = std::function<bool (const tarvik::LibraryMap&)>;

    MapLibraryComponent (Preferences&, LibraryDialogs&, OpenMap open);
    ~MapLibraryComponent() override;

    // For the window and the tests: Escape pressed anywhere in here, the search box included;
    // a map opened, which the user then wants to see in the editor.
    std::function<void()> onEscape, onOpened;
    tarvik::MapLibrary& getLibrary() noexcept          { return library; }
    LibraryTable& getTable() noexcept                  { return table; }
    LibraryPreview& getPreview() noexcept              { return preview; }
    juce::TextEditor& getSearchBox() noexcept          { return searchBox; }
    juce::ListBox& getSourceList() noexcept            { return sourceList; }
    juce::Button& getOpenButton() noexcept             { return openButton; }
    juce::Button& getCancelButton() noexcept           { return cancelButton; }
    const juce::String& getMessage() const noexcept    { return messageText; }
    LibrarySheetWindow* getSheetWindow() noexcept      { return sheetWindow.get(); }
    bool isWorking() const                             { return work.isBusy(); }

    // What the buttons do.
    void openSelected();
    void saveSelected();
    void addCatalogue();
    void addCatalogue (const juce::String& address, const juce::String& publicKey);
    void removeSelectedSource();
    void showWholeSheet();

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void timerCallback() override;

    // The look and the wiring of the children (MapLibraryLayout.cpp).
    void setUpChildren();

    void readSource (const tarvik::CatalogueAddress&);
    void showSelection();
    void showSources();
    void keepCatalogues();
    void say (const juce::String&);
    // `then` runs with the selected map once it is at hand; a fetch that ends is told here first.
    void withSelectedMap (std::function<void (const tarvik::LibraryMap&)> then);
    void fetchEnded (const tarvik::LibraryMapCache::FetchEnd&);

    Preferences& preferences;
    LibraryDialogs& dialogs;
    OpenMap openMap;

    tarvik::MapLibrary library;
    tarvik::LibraryWork work;
    tarvik::LibraryMapCache maps { library, work };
    const tarvik::LibraryMap* previewed = nullptr;          // the map the preview shows

    juce::TextEditor searchBox;
    juce::TextButton addButton { juce::String ("Add Catalogue") + juce::String::charToString (0x2026) };
    juce::TextButton removeButton { "Remove" };
    LibraryTable table { library };
    LibrarySourceList sourceList { library };
    LibraryPreview preview;
    juce::Label description;
    juce::TextButton sheetButton { "Whole Sheet" };
    double progressValue = -1.0;
    juce::ProgressBar progressBar { progressValue };
    juce::TextButton cancelButton { "Cancel" };
    juce::String messageText;
    juce::Label message;
    juce::TextButton saveButton { juce::String ("Save As") + juce::String::charToString (0x2026) };
    juce::TextButton openButton { "Open" };
    std::unique_ptr<LibrarySheetWindow> sheetWindow;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapLibraryComponent)
};
