/*
 * Shows a search field above a list of matching controls and reports the one chosen. Typing runs
 * through setTyped to searchControls, and matchesChanged then refreshes the list and highlights
 * the best match. Return and a double click both end in goToHighlighted, which calls chosen and
 * then closed. The box does not remove itself: Escape and loss of focus also just call closed, and
 * the owner does the rest.
 */
#include "GoToControlBox.h"

const juce::String GoToControlBox::title (juce::CharPointer_UTF8 ("Go to Control"));

// The field keeps the keys a list would take: the arrows move the highlight, Return chooses and
// Escape closes the box rather than reaching the window (where Escape quits).
class GoToControlBox::Field : public juce::TextEditor
{
public:
    explicit Field (GoToControlBox& b) : box (b) {}

    bool keyPressed (const juce::KeyPress& key) override
    {
        auto& list = box.list;
        const auto row = list.getSelectedRow();

        // The highlight stops at both ends instead of wrapping: with five rows, Down on row 4
        // stays on 4 and Up on row 0 stays on 0.
        if (key == juce::KeyPress::downKey)
            list.selectRow (juce::jmin (row + 1, list.getModel()->getNumRows() - 1));
        else if (key == juce::KeyPress::upKey)
            list.selectRow (juce::jmax (row - 1, 0));
        else if (key == juce::KeyPress::returnKey)
            box.goToHighlighted();
        else if (key == juce::KeyPress::escapeKey)
            box.closed();
        else
            return juce::TextEditor::keyPressed (key);

        // Tells JUCE the key is used up, so it travels no further. After Return or Escape the
        // field may already be deleted, so nothing here may touch a member.
        return true;
    }

    void focusLost (FocusChangeType) override
    {
        // Closed from outside the field's own call: closing deletes it.
        juce::MessageManager::callAsync ([box = juce::Component::SafePointer<GoToControlBox> (&box)]
        {
            // By the time this runs the box may be gone, which the SafePointer shows as null.
            // Focus that is still on the box or one of its children keeps it open.
            if (box != nullptr && ! box->hasKeyboardFocus (true))
                box->closed();
        });
    }

private:
    GoToControlBox& box;
};

// Members are initialised in the order the class declares them, so fieldOwner must stay declared
// before field, which refers to the object it owns.
GoToControlBox::GoToControlBox (std::function<void (int)> onChosen, std::function<void()> onClosed)
    : chosen (std::move (onChosen)), closed (std::move (onClosed)),
      fieldOwner (std::make_unique<Field> (*this)), field (*fieldOwner)
{
    setTitle (title);
    field.setTitle (title);
    field.setTextToShowWhenEmpty ("Control name or number", juce::Colours::grey);
    field.onTextChange = [this] { setTyped (field.getText()); };
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    field.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    field.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    field.setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    addAndMakeVisible (field);

    list.setModel (this);
    list.setRowHeight (20);
    // Keyboard focus belongs to the field, whose keyPressed moves the highlight for the list.
    list.setWantsKeyboardFocus (false);
    list.setTitle ("Controls");
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
    list.setColour (juce::ListBox::outlineColourId, juce::Colour (0xffbbbbbb));
    list.setOutlineThickness (1);
    addAndMakeVisible (list);

    // Setting the size calls resized, so it comes after both children are set up.
    setSize (360, 260);
}

GoToControlBox::~GoToControlBox()
{
    // matches is destroyed before list, so the list must stop asking this object for rows first.
    list.setModel (nullptr);
}

void GoToControlBox::setTyped (const juce::String& typed)
{
    // Typing arrives here with the field already up to date. For a call from elsewhere, false sets
    // the text without a change notice, so the search does not run twice.
    if (field.getText() != typed)
        field.setText (typed, false);

    matches = searchControls (typed);
    matchesChanged();
}

void GoToControlBox::matchesChanged()
{
    // The list must learn the new row count before row 0 can be selected. The repaint covers a
    // search that gives different controls but the same number of rows.
    list.updateContent();
    list.repaint();

    if (matches.empty())
        list.deselectAllRows();
    else
        list.selectRow (0);
}

void GoToControlBox::goToHighlighted()
{
    const auto row = list.getSelectedRow();

    // With no match the selected row is -1: Return then does nothing and the box stays open.
    if (! juce::isPositiveAndBelow (row, (int) matches.size()))
        return;

    // The id is copied out before the callbacks run. closed comes last because it may delete this
    // box.
    const auto id = matches[(size_t) row].id;
    chosen (id);
    closed();
}

void GoToControlBox::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xfff4f4f4));
    g.setColour (juce::Colour (0xff555555));
    g.drawRect (getLocalBounds(), 1);
    g.setColour (juce::Colours::black);
    g.setFont (15.0f);
    g.drawText (title, getLocalBounds().reduced (10, 6).removeFromTop (20), juce::Justification::centredLeft);
}

void GoToControlBox::resized()
{
    // The margins match those in paint, and the 22 pixels taken off leave room for the title drawn
    // there. At 360 by 260 the list gets 340 by 194.
    auto area = getLocalBounds().reduced (10, 6);
    area.removeFromTop (22);
    field.setBounds (area.removeFromTop (26));
    area.removeFromTop (6);
    list.setBounds (area);
}

int GoToControlBox::getNumRows()   { return (int) matches.size(); }

void GoToControlBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, (int) matches.size()))
        return;

    if (selected)
        g.fillAll (juce::Colours::lightskyblue);

    const auto& match = matches[(size_t) row];
    g.setColour (juce::Colours::black);
    g.setFont (14.0f);
    // Ids are right-aligned in a column ending at x = 40, so one- and two-digit numbers line up
    // before the titles at 50.
    g.drawText (juce::String (match.id), 6, 0, 34, height, juce::Justification::centredRight);
    g.drawText (match.title, 50, 0, width - 56, height, juce::Justification::centredLeft, true);
}

void GoToControlBox::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // Selecting the row first lets a double click take the same path as Return.
    list.selectRow (row);
    goToHighlighted();
}
