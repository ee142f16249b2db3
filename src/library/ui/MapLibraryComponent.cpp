#include "MapLibraryComponent.h"
#include "LibraryPictures.h"
#include "../KeptCatalogues.h"
#include "../../editor/files/MappingFileName.h"
#include "../../shell/LocalFiles.h"

namespace
{
    const juce::String boxTitle ("Map Library");
    constexpr int margin = 8, rowHeight = 26, sourcesHeight = 88, progressPollMs = 100;

    juce::String keyOf (const tarvik::LibrarySource& source, const tarvik::LibraryEntry& entry)
    {
        return source.name() + "\n" + entry.id;
    }
}

MapLibraryComponent::MapLibraryComponent (Preferences& p, PanelDialogs& d, OpenMap open)
    : preferences (p), dialogs (d), openMap (std::move (open)), library (tarvik::keptCatalogues (p))
{
    searchBox.setTextToShowWhenEmpty ("Search maps", juce::Colours::grey);
    searchBox.setTitle ("Search maps");
    searchBox.onTextChange = [this]
    {
        library.setSearch (searchBox.getText());
        table.showRows();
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
            table.selectRow (juce::jmax (0, library.selectedRow()));
            table.grabKeyboardFocus();
        }
    };

    // Dark text on light grounds throughout, as in the editor's own window.
    for (auto* list : std::initializer_list<juce::ListBox*> { &table, &sourceList })
    {
        list->setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
        list->setColour (juce::ListBox::outlineColourId, juce::Colour (0xffbbbbbb));
        list->setOutlineThickness (1);
    }

    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchBox.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffbbbbbb));
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff305f71));
    searchBox.setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    description.setColour (juce::Label::textColourId, juce::Colour (0xff222222));
    message.setColour (juce::Label::textColourId, juce::Colour (0xff222222));
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);

    table.onSelectionChange = [this] { showSelection(); };
    table.onOpen = [this] { openSelected(); };
    sourceList.setRowHeight (20);
    sourceList.setTitle ("Sources");
    description.setJustificationType (juce::Justification::topLeft);
    description.setMinimumHorizontalScale (1.0f);
    message.setJustificationType (juce::Justification::centredLeft);
    preview.onClick = [this] { showWholeSheet(); };

    addButton.onClick = [this] { addCatalogue(); };
    removeButton.onClick = [this] { removeSelectedSource(); };
    sheetButton.onClick = [this] { showWholeSheet(); };
    cancelButton.onClick = [this] { work.cancel(); };
    saveButton.onClick = [this] { saveSelected(); };
    openButton.onClick = [this] { openSelected(); };

    for (auto* c : std::initializer_list<juce::Component*> { &searchBox, &addButton, &removeButton, &table, &sourceList, &preview,
                                                            &description, &sheetButton, &progressBar, &cancelButton, &message,
                                                            &saveButton, &openButton })
        addAndMakeVisible (c);

    for (const auto& catalogue : library.catalogues())
        readSource (catalogue);

    showSources();
    table.showRows();
    showSelection();
    timerCallback();
    startTimer (progressPollMs);
    setSize (1040, 640);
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

std::optional<juce::String> MapLibraryComponent::selectedKey() const
{
    const auto* entry = library.selectedEntry();
    return entry == nullptr ? std::nullopt : std::optional<juce::String> (keyOf (*library.selectedSource(), *entry));
}

void MapLibraryComponent::showSelection()
{
    const auto* entry = library.selectedEntry();
    const bool chosen = entry != nullptr;
    openButton.setEnabled (chosen);
    saveButton.setEnabled (chosen);
    sheetButton.setEnabled (false);

    if (! chosen)
    {
        previewKey.clear();
        preview.showText (library.visibleCount() == 0 ? "No map matches" : "Choose a map to see it here");
        description.setText ({}, juce::dontSendNotification);
        return;
    }

    description.setText (entry->description + (entry->author.isNotEmpty() ? "\nBy " + entry->author : juce::String()),
                         juce::dontSendNotification);
    const auto key = *selectedKey();

    if (const auto found = downloaded.find (key); found != downloaded.end())
    {
        // Drawn once for each map chosen, not again at each key typed into the search.
        if (key != previewKey || ! preview.getPicture().isValid())
            preview.showPicture (librarypictures::surface (found->second));

        previewKey = key;
        sheetButton.setEnabled (true);
        return;
    }

    previewKey.clear();
    preview.showText ("Downloading...");
    withSelectedMap ([] (const tarvik::LibraryEntry&, const juce::MemoryBlock&) {});
}

void MapLibraryComponent::withSelectedMap (std::function<void (const tarvik::LibraryEntry&, const juce::MemoryBlock&)> then)
{
    const auto* entry = library.selectedEntry();

    if (entry == nullptr)
        return;

    const auto key = *selectedKey();

    if (const auto found = downloaded.find (key); found != downloaded.end())
    {
        then (*entry, found->second);
        return;
    }

    const auto wanted = *entry;
    work.fetchMap (*library.selectedSource(), wanted, [this, key, wanted, then] (const juce::Result& result, const juce::MemoryBlock& map)
    {
        const bool stillSelected = selectedKey() == key;
        timerCallback();

        if (result.failed())
        {
            say (wanted.title + ": " + result.getErrorMessage());

            if (stillSelected)
            {
                previewKey.clear();
                preview.showText (result.getErrorMessage());
            }

            return;
        }

        downloaded[key] = map;

        if (stillSelected)
            showSelection();

        then (wanted, map);
    });
}

void MapLibraryComponent::openSelected()
{
    withSelectedMap ([this] (const tarvik::LibraryEntry& entry, const juce::MemoryBlock& map) { openMap (entry, map); });
}

void MapLibraryComponent::saveSelected()
{
    withSelectedMap ([this] (const tarvik::LibraryEntry& entry, const juce::MemoryBlock& map)
    {
        const auto typed = dialogs.chooseFileToSave ("Save Map As", preferences.lastMapFolder().getChildFile (entry.id + ".mapora"));

        if (! typed)
            return;

        const auto target = mappingFileToSave (*typed);

        if (target.problem.failed())
            return dialogs.showWarning (boxTitle, target.problem.getErrorMessage());

        if (target.replacesAFile && ! dialogs.confirmOverwrite (target.file))
            return;

        if (! replaceFileContents (target.file, map.getData(), map.getSize()))
            return dialogs.showWarning (boxTitle, "Could not write " + target.file.getFullPathName());

        say ("Saved " + entry.title + " to " + target.file.getFileName());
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

    library.addCatalogue (added);
    keepCatalogues();
    readSource (added);
    showSources();
    say ("Added " + added.address);
}

void MapLibraryComponent::removeSelectedSource()
{
    const auto row = sourceList.getSelectedRow();

    if (row < 1 || row >= (int) library.sources().size())
        return;

    const auto address = library.sources()[(size_t) row].catalogue.address;
    library.removeCatalogue (address);
    keepCatalogues();
    showSources();
    table.showRows();
    showSelection();
    say ("Removed " + address);
}

void MapLibraryComponent::showWholeSheet()
{
    const auto* entry = library.selectedEntry();
    const auto key = selectedKey();

    if (entry == nullptr || downloaded.count (*key) == 0)
        return;

    // Twice the page's size: its small texts stay readable on screen.
    const auto sheet = librarypictures::sheet (downloaded[*key], *entry, 2);
    sheetWindow = std::make_unique<LibrarySheetWindow> (entry->title, sheet, *this, [this, weak = std::weak_ptr<bool> (alive)]
    {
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
    sourceList.updateContent();
    removeButton.setEnabled (sourceList.getSelectedRow() >= 1);
    sourceList.repaint();
}

int MapLibraryComponent::getNumRows()
{
    return (int) library.sources().size();
}

void MapLibraryComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    if (selected)
        g.fillAll (juce::Colour (0xffcfe3ee));

    // A source that failed says why in red; the others in black.
    g.setColour (library.sources()[(size_t) row].failed() ? juce::Colour (0xffb00020) : juce::Colours::black);
    g.setFont (juce::Font (13.0f));
    g.drawText (library.sourceLine (row), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void MapLibraryComponent::selectedRowsChanged (int)
{
    removeButton.setEnabled (sourceList.getSelectedRow() >= 1);
}

void MapLibraryComponent::timerCallback()
{
    const bool busy = work.isBusy();
    progressValue = work.fractionDone();
    progressBar.setTextToDisplay (work.activity());
    progressBar.setVisible (busy);
    cancelButton.setVisible (busy);
}

void MapLibraryComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
}

bool MapLibraryComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey && onEscape)
    {
        onEscape();
        return true;
    }

    return false;
}

void MapLibraryComponent::resized()
{
    auto area = getLocalBounds().reduced (margin);

    auto top = area.removeFromTop (rowHeight);
    searchBox.setBounds (top.removeFromLeft (300));
    removeButton.setBounds (top.removeFromRight (80));
    top.removeFromRight (margin);
    addButton.setBounds (top.removeFromRight (130));
    area.removeFromTop (margin);

    auto bottom = area.removeFromBottom (rowHeight);
    openButton.setBounds (bottom.removeFromRight (90));
    bottom.removeFromRight (margin);
    saveButton.setBounds (bottom.removeFromRight (90));
    bottom.removeFromRight (margin);
    progressBar.setBounds (bottom.removeFromLeft (260));
    bottom.removeFromLeft (4);
    cancelButton.setBounds (bottom.removeFromLeft (70));
    bottom.removeFromLeft (margin);
    message.setBounds (bottom);
    area.removeFromBottom (margin);

    // The preview takes the surface's proportions on the right; the list the rest.
    auto right = area.removeFromRight (juce::jmin (area.getWidth() / 2, 400));
    area.removeFromRight (margin);
    preview.setBounds (right.removeFromTop (juce::roundToInt ((float) right.getWidth() * 500.0f / 701.0f)));
    right.removeFromTop (4);
    sheetButton.setBounds (right.removeFromTop (rowHeight).removeFromLeft (120));
    right.removeFromTop (4);
    description.setBounds (right);

    sourceList.setBounds (area.removeFromBottom (sourcesHeight));
    area.removeFromBottom (margin);
    table.setBounds (area);
}
