// How the map library's window looks: its children's colours and places.
#include "MapLibraryComponent.h"

// Dresses the library window's children and puts them in place. The constructor calls
// setUpChildren once, before it sets the first size; resized then cuts strips from a shrinking
// rectangle, so each child gets its share of what the earlier cuts left, and changing the order of
// the cuts changes the layout.
void MapLibraryComponent::setUpChildren()
{
    searchBox.setTextToShowWhenEmpty ("Search maps", juce::Colours::grey);
    searchBox.setTitle ("Search maps");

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

    description.setJustificationType (juce::Justification::topLeft);
    // A scale of 1 keeps the letters at full width; a label may otherwise squeeze a long text
    // before cutting it.
    description.setMinimumHorizontalScale (1.0f);
    message.setJustificationType (juce::Justification::centredLeft);

    // This shows the progress bar and Cancel too; the constructor's call to timerCallback hides
    // them again when no work is running.
    for (auto* c : std::initializer_list<juce::Component*> { &searchBox, &addButton, &removeButton, &table, &sourceList, &preview,
                                                            &description, &sheetButton, &progressBar, &cancelButton, &message,
                                                            &saveButton, &openButton })
        addAndMakeVisible (c);
}

void MapLibraryComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
}

void MapLibraryComponent::resized()
{
    constexpr int margin = 8, rowHeight = 26, sourcesHeight = 88;
    auto area = getLocalBounds().reduced (margin);

    auto top = area.removeFromTop (rowHeight);
    searchBox.setBounds (top.removeFromLeft (300));
    // Cuts from the right run from the edge inwards, so Remove, cut first, stands to the right of
    // Add Catalogue, as Open does of Save As.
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
    // The message takes what the fixed widths leave: 686 pixels when the content is 1240 wide, 86
    // when it is 640.
    message.setBounds (bottom);
    area.removeFromBottom (margin);

    // The preview takes the surface's proportions on the right; the list the rest.
    auto right = area.removeFromRight (juce::jmin (area.getWidth() / 2, 400));
    area.removeFromRight (margin);
    // A width of 400 gives a height of 285. In a content 640 wide, half of the 624 inside the
    // margins is 312, which gives 223.
    preview.setBounds (right.removeFromTop (juce::roundToInt ((float) right.getWidth() * 500.0f / 701.0f)));
    right.removeFromTop (4);
    sheetButton.setBounds (right.removeFromTop (rowHeight).removeFromLeft (120));
    right.removeFromTop (4);
    description.setBounds (right);

    // Cut before the table, so the sources keep their 88 pixels, room for four rows of 20, and the
    // table takes up any change in height.
    sourceList.setBounds (area.removeFromBottom (sourcesHeight));
    area.removeFromBottom (margin);
    table.setBounds (area);
}
