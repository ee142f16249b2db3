/*
 * Turns a list of ControlMenuItem into a juce::PopupMenu and finds the item again from the id the
 * menu returns. build converts the entries in order through menuItem, which calls itself for sub
 * items. idOf gives the ids for both directions, so a choice can be looked up later in a freshly
 * made list. A greyed entry is drawn by a GreyedItem, and reasonOf reads the reason back from its
 * tooltip.
 */
#include "ControlMenuView.h"

namespace
{
    // Group items count from here and the others use their command's value, so command values must
    // stay below it: group 2 gets id 102.
    constexpr int firstGroupId = 100;

    // A greyed item, drawn as the look and feel draws one, with a tooltip saying why.
    class GreyedItem : public juce::PopupMenu::CustomComponent,
                       public juce::SettableTooltipClient
    {
    public:
        GreyedItem (const juce::String& itemText, const juce::String& reason, bool hasSubMenu, const juce::String& keys)
            : juce::PopupMenu::CustomComponent (false), text (itemText), shortcut (keys), subMenu (hasSubMenu)
        {
            setTooltip (reason);
            setTitle (itemText);
            setDescription (reason);
        }

        void getIdealSize (int& idealWidth, int& idealHeight) override
        {
            // Measured with the shortcut and three spaces as a gap, so that the two don't run
            // together; -1 asks for no particular height.
            getLookAndFeel().getIdealPopupMenuItemSize (text + "   " + shortcut, false, -1, idealWidth, idealHeight);
        }

        void paint (juce::Graphics& g) override
        {
            getLookAndFeel().drawPopupMenuItem (g, getLocalBounds(), false, false, false, false, subMenu, text, shortcut, nullptr, nullptr);
        }

    private:
        juce::String text, shortcut;
        bool subMenu = false;
    };

    juce::PopupMenu::Item menuItem (const ControlMenuItem& item)
    {
        juce::PopupMenu::Item built (item.text);
        built.itemID = ControlMenuView::idOf (item);
        built.isEnabled = item.enabled;

        // The command's first key, from the command table, as menus show a shortcut.
        if (const auto& keys = commandEntry (item.command).keys; ! keys.empty() && ! item.group.has_value())
            built.shortcutKeyDescription = keyText (keys.front());

        // The item's reference-counted pointer takes ownership. The sub menu flag only draws the
        // arrow: a greyed item gets no sub menu below.
        if (! item.enabled)
            built.customComponent = new GreyedItem (item.text, item.reason, ! item.subItems.empty(), built.shortcutKeyDescription);

        if (! item.subItems.empty() && item.enabled)
        {
            juce::PopupMenu sub;

            for (const auto& s : item.subItems)
                sub.addItem (menuItem (s));

            built.subMenu = std::make_unique<juce::PopupMenu> (std::move (sub));
            // An enabled parent only opens its sub menu; with id 0 it can't be a choice itself.
            built.itemID = 0;
        }

        return built;
    }
}

namespace ControlMenuView
{
juce::PopupMenu build (const std::vector<ControlMenuItem>& items)
{
    juce::PopupMenu menu;

    for (const auto& item : items)
    {
        if (item.startsSection)
            menu.addSeparator();

        menu.addItem (menuItem (item));
    }

    return menu;
}

int idOf (const ControlMenuItem& item)
{
    return item.group.has_value() ? firstGroupId + (int) *item.group : (int) item.command;
}

std::optional<ControlMenuItem> itemWithId (const std::vector<ControlMenuItem>& items, int id)
{
    for (const auto& item : items)
    {
        // A parent is passed over even if its command's value matches, and the search goes on
        // among its sub items: 102 is found there as group 2.
        if (item.subItems.empty() && idOf (item) == id)
            return item;

        if (auto sub = itemWithId (item.subItems, id))
            return sub;
    }

    return std::nullopt;
}

juce::String reasonOf (const juce::PopupMenu::Item& item)
{
    if (auto* greyed = dynamic_cast<GreyedItem*> (item.customComponent.get()))
        return greyed->getTooltip();

    return {};
}
}
