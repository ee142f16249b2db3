#pragma once

#include "LibraryPreview.h"
#include "LibrarySheetWindow.h"
#include "LibraryTable.h"
#include "../LibraryWork.h"
#include "../../editor/session/ui/PanelDialogs.h"
#include "../../shell/Preferences.h"
#include <map>

// The map library's window content: a search over the maps of the built-in library and of every
// catalogue added, the selected map's surface drawn from its own bytes, its whole sheet at a
// click, Open and Save As, the sources each with its state, Add Catalogue and Remove, and the
// downloads' progress with Cancel. Nothing here decides: the library (MapLibrary) says what is
// listed and shown, the work (LibraryWork) downloads, and the host opens maps and asks the user.
class MapLibraryComponent : public juce::Component,
                            private juce::ListBoxModel,
                            private juce::Timer
{
public:
    // open: a map checked against its entry, to be opened as a file is.
    using OpenMap = std::function<void (const tarvik::LibraryEntry&, const juce::MemoryBlock&)>;

    MapLibraryComponent (Preferences&, PanelDialogs&, OpenMap open);
    ~MapLibraryComponent() override;

    // For the window and the tests.
    std::function<void()> onEscape;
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
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void timerCallback() override;

    void readSource (const tarvik::CatalogueAddress&);
    void showSelection();
    void showSources();
    void keepCatalogues();
    void say (const juce::String&);
    // The selected map's bytes, downloaded once; `then` runs with them on the message thread.
    void withSelectedMap (std::function<void (const tarvik::LibraryEntry&, const juce::MemoryBlock&)> then);
    std::optional<juce::String> selectedKey() const;

    Preferences& preferences;
    PanelDialogs& dialogs;
    OpenMap openMap;

    tarvik::MapLibrary library;
    tarvik::LibraryWork work;
    std::map<juce::String, juce::MemoryBlock> downloaded;   // by source and id
    juce::String previewKey;                                // the map the preview shows

    juce::TextEditor searchBox;
    juce::TextButton addButton { juce::String ("Add Catalogue") + juce::String::charToString (0x2026) };
    juce::TextButton removeButton { "Remove" };
    LibraryTable table { library };
    juce::ListBox sourceList { "Sources", this };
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
