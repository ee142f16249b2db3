#pragma once

#include "../../commands/ControlMenu.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The surface's context menu as a juce::PopupMenu: the core's items in order, a greyed item
// carrying its reason as a tooltip (JUCE's menu items have none of their own, so a greyed item
// is drawn by a small component that has one).
namespace ControlMenuView
{
    juce::PopupMenu build (const std::vector<ControlMenuItem>&);

    // The menu item id of an item, and the item an id stands for.
    int idOf (const ControlMenuItem&);
    std::optional<ControlMenuItem> itemWithId (const std::vector<ControlMenuItem>&, int id);

    // The reason shown by a greyed item of a built menu (the empty text for any other item).
    juce::String reasonOf (const juce::PopupMenu::Item&);
}
