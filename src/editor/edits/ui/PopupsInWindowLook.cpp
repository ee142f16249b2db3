#include "PopupsInWindowLook.h"

const juce::Identifier PopupsInWindowLook::highlightOnOpen ("highlightOnOpen");

namespace
{
    // Where in a window a popup goes: into the window's content, never onto the window itself
    // (JUCE's windows own nothing but their content and frame, and one deleted while a popup
    // is open would be left holding it).
    juce::Component* popupParentIn (juce::Component* topLevel)
    {
        if (auto* window = dynamic_cast<juce::ResizableWindow*> (topLevel))
            if (auto* content = window->getContentComponent())
                return content;

        return topLevel;
    }

    // The window a menu belongs to: its target's, else the one under the mouse (a text box's
    // menu is placed at the mouse and names no target).
    juce::Component* windowOf (const juce::PopupMenu::Options& options)
    {
        if (auto* target = options.getTargetComponent())
            return target->getTopLevelComponent();

        if (auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
            return under->getTopLevelComponent();

        return nullptr;
    }
}

juce::Component* PopupsInWindowLook::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (auto* parent = options.getParentComponent())
        return parent;

    return popupParentIn (windowOf (options));
}

juce::PopupMenu::Options PopupsInWindowLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    auto options = LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
                       .withParentComponent (popupParentIn (box.getTopLevelComponent()));

    if (const auto highlighted = (int) box.getProperties().getWithDefault (highlightOnOpen, 0); highlighted > 0)
        options = options.withItemThatMustBeVisible (highlighted).withInitiallySelectedItem (highlighted);

    return options;
}
