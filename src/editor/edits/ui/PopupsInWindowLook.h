#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Popup menus and the lists' popups open inside the window they belong to instead of in windows
// of their own. JUCE's popup window ignores the window manager's close request (and asserts), so
// a popup in its own window could be asked to close and stay; inside its window it goes with the
// window, and every key typed while it is open stays with it.
//
// A list that wants another item highlighted when it opens (typing a number in it) names the
// item's id in its "highlightOnOpen" property.
class PopupsInWindowLook : public juce::LookAndFeel_V4
{
public:
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    static const juce::Identifier highlightOnOpen;
};
