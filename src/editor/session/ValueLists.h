#pragma once

#include "../../model/OrvPlus.h"
#include <optional>
#include <vector>

// The editor's three message-parameter lists: what each offers for a control under the current
// protocol, which item matches the control's present assignment, whether it may be edited, and
// how a chosen position becomes control edits. The session applies the edits to the model, for the
// panel and the command-line tool alike; the panel only shows these results.

enum class ValueListId { type, channel, number };   // typeBox, channelBox, numberBox

// A list's label under a protocol: "Message Type", "Channel" and "Message Number" in the MCP
// family, "Value1" and "Value2" in the HUI family, and "Function" wherever the number is a
// protocol's function (logic, pro-tools, usrdef-hui).
juce::String valueListLabel (ValueListId, Protocol);

constexpr ValueListId allValueLists[] { ValueListId::type, ValueListId::channel, ValueListId::number };

// "typeBox", "channelBox", "numberBox": the panel's own names for its widgets, never shown.
juce::String valueListName (ValueListId);

// What the lists read of the selected control: its id and its current value, value1 and value2.
struct ControlReading
{
    int id = 0, value = 0, value1 = 0, value2 = 0;

    // Whether the map has a node for the control. A loaded map may lack one; its lists then show
    // what the control sends (the tables' record, a node's defaults), and cannot be changed,
    // since a choice would reach the tables but no node of the map.
    bool inMap = true;

    static ControlReading of (const juce::ValueTree& control);

    // Control n of the map, whether or not the map has a node for it.
    static ControlReading ofControlIn (const juce::ValueTree& map, int n);
};

struct ValueList
{
    juce::StringArray items;   // item i has id i + 1
    int selected = -1;         // index of the selected item; -1 for none
    bool enabled = false;
    int firstNumber = 0;       // the number item 0 shows: 1 for "1) Note" and channel "1", else 0

    // The number item `position` shows in front of its name.
    int shownNumber (int position) const      { return firstNumber + position; }
};

// What an item shows after its number: "Note" of "1) Note", "Mix, Edit" of " 9) Mix, Edit", "Play" of
// "86) Play"; a channel item shows only its number, which is then its name ("10").
juce::String valueItemName (const juce::String& item);

// The position of the item a user names by the number the list shows for it, or by its name
// (letter case aside, as "note" for "1) Note"); nothing when no item, or more than one, has it.
std::optional<int> positionNamed (const ValueList&, const juce::String& numberOrName);

// Only the user-defined protocols can be edited; the others show their fixed assignment. The
// lists of a control the map lacks are never enabled.
bool listsAreEditable (Protocol);

ValueList valueList (const OrvPlus&, ValueListId, const ControlReading&, int jogMode);

// The address of HUI choice `index` for a control of the class (jog-wheel kind with jog mode 0:
// the jog wheel's one address).
HuiAddress huiAddressOf (ControlKind, int jogMode, int index);

// What item `position` of a list stands for, for a control of the class under a protocol of the
// family: in the MCP family the message type's status nibble, the channel (1-16) or the data
// number; in the HUI family the address's first or second byte, or the whole address of the
// function (first byte * 256 + second byte). Choosing the item makes the control send it.
int listItemMeaning (bool huiFamily, ValueListId, ControlKind, int jogMode, int position);

// One property of a control, as the surface button's writers change it.
enum class ControlField { type, channel, number, value1, value2 };

struct ChoiceStep
{
    enum class Action { write, refill };

    Action action = Action::write;
    ControlField field = ControlField::number;   // for a write
    int value = 0;                               // for a write
    ValueListId list = ValueListId::number;      // for a refill
};

// What choosing list position `position` does, in order: the writes, each field written once,
// and the lists to refill. Nothing for a protocol whose lists cannot be edited.
std::vector<ChoiceStep> choiceSteps (const OrvPlus&, ValueListId, int position, const ControlReading&, int jogMode);

// The model's edit behind one write to control n, a control of the given class: the working
// tables and the node together.
void applyControlWrite (OrvPlus&, int n, ControlField, int value, ControlKind, int jogMode);
