#pragma once

#include "../ControlSearch.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Go to Control: a box over the panel with a field to type in and the controls that fit, best
// first, narrowing as the user types. Up and Down move through the list, Return goes to the
// control highlighted, Escape (or the keyboard going elsewhere) closes the box.
class GoToControlBox : public juce::Component,
                       private juce::ListBoxModel
{
public:
    // chosen: the control to go to; closed: the box is done (after chosen, or without a choice).
    GoToControlBox (std::function<void (int)> chosen, std::function<void()> closed);
    ~GoToControlBox() override;

    static const juce::String title;   // "Go to Control"

    // Typed text, as the user types it: the list follows.
    void setTyped (const juce::String&);
    const std::vector<ControlMatch>& getMatches() const   { return matches; }
    int getHighlighted() const                            { return list.getSelectedRow(); }
    juce::TextEditor& getField()                          { return field; }

    // What Return does: go to the highlighted control.
    void goToHighlighted();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    class Field;
    void matchesChanged();
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    std::function<void (int)> chosen;
    std::function<void()> closed;
    std::unique_ptr<Field> fieldOwner;
    juce::TextEditor& field;
    juce::ListBox list;
    std::vector<ControlMatch> matches;
};
