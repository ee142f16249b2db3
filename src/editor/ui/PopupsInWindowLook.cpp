#include "PopupsInWindowLook.h"

const juce::Identifier PopupsInWindowLook::highlightOnOpen ("highlightOnOpen");

namespace
{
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

    return windowOf (options);
}

juce::PopupMenu::Options PopupsInWindowLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    auto options = LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
                       .withParentComponent (box.getTopLevelComponent());

    if (const auto highlighted = (int) box.getProperties().getWithDefault (highlightOnOpen, 0); highlighted > 0)
        options = options.withItemThatMustBeVisible (highlighted).withInitiallySelectedItem (highlighted);

    return options;
}
