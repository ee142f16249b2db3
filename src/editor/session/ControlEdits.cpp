/*
 * Copies one control's message as the meanings of its list items and replays those meanings as
 * list choices on other controls. A copy is read through the control's own lists; a paste looks
 * each meaning up again in the target's lists and writes it through the same choice steps a single
 * choice uses. A number series is such a copy with its number replaced before each paste. The
 * check functions only read the model, and the functions that write call them first. Reset goes
 * round the lists and asks the model directly.
 */
#include "ControlEdits.h"
#include "../../model/Typography.h"
#include "ControlGroups.h"
#include "../../model/FactoryData.h"
#include "../../surface/MappingText.h"
#include "../../surface/Vocabulary.h"

namespace
{
    const char* const typeNames[] { "Note", "CC", "PitchBend" };   // as the type list names them

    // List ids double as indexes into `items` and `itemTexts`, so their values must keep the order
    // type, channel, number: other code here reads slots 0, 1 and 2 directly.
    constexpr size_t indexOf (ValueListId list) { return (size_t) list; }

    juce::String hexByte (int byte)
    {
        // The mask keeps the low byte only, so a whole address may be passed to get its second
        // byte: 0x0142 gives "0x42".
        return "0x" + juce::String::toHexString (byte & 0xff).paddedLeft ('0', 2).toUpperCase();
    }

    juce::String typeName (int nibble)
    {
        // A negative index is raised to 0 and reads "Note"; cast to size_t as it is, it would
        // point far outside the array.
        return typeNames[(size_t) juce::jmax (0, messageTypeIndexOfNibble (nibble))];
    }

    ControlReading readingOf (const OrvPlus& model, int id)
    {
        // Read from the current map at each call, so a choice sees what the choices before it
        // wrote.
        return ControlReading::of (getControl (model.getCurrentMap(), id));
    }

    // A jog-wheel-kind control is edited in the jog mode that shows it: the jog wheel in 0,
    // a jog key in one of the modes of its pair.
    ValueList listOf (const OrvPlus& model, ValueListId list, int id)
    {
        return valueList (model, list, readingOf (model, id), jogModeShowing (id));
    }

    // The kind of control a list belongs to, as a refusal names it.
    juce::String kindPhrase (int id)
    {
        switch (kindOfControl (id))
        {
            case ControlKind::knob:      return "a knob";
            case ControlKind::fader:     return "the fader";
            case ControlKind::jogWheel:  return jogModeShowing (id) == 0 ? "the jog wheel" : "a jog key";
            case ControlKind::button:
            default:                     return "a button";
        }
    }

    // The position of the item of `list` that stands for `meaning`, for control id.
    std::optional<int> positionOf (const OrvPlus& model, ValueListId list, int id, int meaning)
    {
        // A position counts only within one control's own list, so the meaning is searched for in
        // the target's list. The first match wins, and nothing is returned when no item has that
        // meaning.
        const auto count = listOf (model, list, id).items.size();
        const auto hui = isHuiFamily (model.getProtocol());

        for (int position = 0; position < count; ++position)
            if (listItemMeaning (hui, list, kindOfControl (id), jogModeShowing (id), position) == meaning)
                return position;

        return std::nullopt;
    }

    // Every write of choosing `position` in `list` for control id, as a user's choice makes them.
    void choose (OrvPlus& model, ValueListId list, int id, int position)
    {
        const auto jogMode = jogModeShowing (id);

        // The steps are worked out once, from the reading before the first write. Refill steps
        // write nothing to the control and are passed over here; EditorSession::choose hands them
        // to its caller.
        for (const auto& step : choiceSteps (model, list, position, readingOf (model, id), jogMode))
            if (step.action == ChoiceStep::Action::write)
                applyControlWrite (model, id, step.field, step.value, kindOfControl (id), jogMode);
    }

    juce::String numbersText (int start, int step, int count)
    {
        // The last number is included: start 10, step 5 and count 4 give 10 + 5 × 3 = 25, shown as
        // "10–25 in steps of 5". A step of 1 is left unsaid.
        const auto last = start + step * (count - 1);

        if (count <= 1)
            return juce::String (start);

        return juce::String (start) + enDash + juce::String (last)
             + (step == 1 ? juce::String() : " in steps of " + juce::String (step));
    }
}

juce::Result checkEditable (const OrvPlus& model, const juce::String& operation)
{
    const auto p = model.getProtocol();

    if (listsAreEditable (p))
        return juce::Result::ok();

    return juce::Result::fail (operation + ": the " + mapTitle (p) + " map is read-only");
}

CopiedAssignment copyAssignment (const OrvPlus& model, int id)
{
    CopiedAssignment copy;
    copy.protocol = model.getProtocol();
    copy.control = id;

    const auto hui = isHuiFamily (copy.protocol);
    const auto kind = kindOfControl (id);
    const auto jogMode = jogModeShowing (id);

    for (auto list : allValueLists)
    {
        // A negative `selected` means the list shows no item. The entry then stays empty, and a
        // paste leaves that list of the target alone.
        const auto shown = listOf (model, list, id).selected;

        if (shown >= 0)
            copy.items[indexOf (list)] = listItemMeaning (hui, list, kind, jogMode, shown);
    }

    if (! hui)
    {
        // The fallback values only fill the texts. The items themselves stay empty, so a paste
        // never writes a fallback.
        copy.itemTexts = { typeName (copy.items[0].value_or (9)), "channel " + juce::String (copy.items[1].value_or (1)),
                           "number " + juce::String (copy.items[2].value_or (0)) };
        return copy;
    }

    // The function list shows a function even for a pair of bytes that none names: only the
    // control's own address is copied as a function.
    const auto reading = readingOf (model, id);
    // Value1 is the high byte and Value2 the low one: 0x01 and 0x42 give 1 × 256 + 66 = 322, which
    // is 0x0142. Function items stand for addresses of this form, so the two can be compared.
    const auto address = reading.value1 * 256 + reading.value2;

    if (copy.items[2] != address)
        copy.items[2].reset();

    // The function text is made even when its item was just dropped, so readers must test the item
    // before they use the text.
    copy.itemTexts = { "Value1 " + hexByte (copy.items[0].value_or (0)), "Value2 " + hexByte (copy.items[1].value_or (0)),
                       "function " + huiFunctionName (kind, listOf (model, ValueListId::number, id).selected, jogMode) };
    return copy;
}

juce::String assignmentText (const CopiedAssignment& copy)
{
    const auto& items = copy.items;

    if (! isHuiFamily (copy.protocol))
        return copy.itemTexts[0] + " " + juce::String (items[2].value_or (0)) + ", " + copy.itemTexts[1];

    // The prefix is cut off because the name stands alone here. The address is split back into its
    // bytes: 0x0042 gives 0x00 from the shift and 0x42 from the mask in hexByte.
    if (items[2].has_value())
        return copy.itemTexts[2].fromFirstOccurrenceOf ("function ", false, false)
             + " (" + hexByte (*items[2] >> 8) + " " + hexByte (*items[2]) + ")";

    juce::StringArray present;

    // With no function to name, the raw bytes describe the copy. A byte whose list showed no item
    // is left out, and with neither present the text is empty.
    for (size_t i = 0; i < 2; ++i)
        if (items[i].has_value())
            present.add (copy.itemTexts[i]);

    return present.joinIntoString (", ");
}

// Stops at the first target and list that lack an item. Lists with no copied item set no
// condition, and an empty target list passes.
juce::Result checkPaste (const OrvPlus& model, const CopiedAssignment& copy, const std::vector<int>& targets,
                         const juce::String& operation)
{
    if (auto editable = checkEditable (model, operation); editable.failed())
        return editable;

    const auto p = model.getProtocol();

    // This must come before the lookups: the third item is an address in the HUI family and a data
    // number in the other, so equal values would not mean the same thing.
    if (isHuiFamily (p) != isHuiFamily (copy.protocol))
        return juce::Result::fail (operation + ": a " + mapTitle (p) + " map takes no " + copy.itemTexts[0]);

    // What a list offers depends on the control's class and jog mode only, never on what earlier
    // choices wrote, so every target can be checked before anything is written.
    for (auto target : targets)
        for (auto list : allValueLists)
            if (const auto& item = copy.items[indexOf (list)]; item && ! positionOf (model, list, target, *item))
                return juce::Result::fail (operation + ": " + kindPhrase (target) + " takes no " + copy.itemTexts[indexOf (list)]);

    return juce::Result::ok();
}

juce::Result pasteAssignment (OrvPlus& model, const CopiedAssignment& copy, const std::vector<int>& targets,
                              const juce::String& operation)
{
    // The check has found a position for each copied item in each target, and the loop below
    // relies on that when it dereferences positionOf without a test.
    if (auto check = checkPaste (model, copy, targets, operation); check.failed())
        return check;

    for (auto target : targets)
        for (auto list : allValueLists)
            if (const auto& item = copy.items[indexOf (list)])
                choose (model, list, target, *positionOf (model, list, target, *item));

    return juce::Result::ok();
}

juce::Result checkSeries (const OrvPlus& model, const std::vector<int>& controls, int start, int step)
{
    const juce::String operation ("Fill series");

    if (auto editable = checkEditable (model, operation); editable.failed())
        return editable;

    if (model.getProtocol() != Protocol::usrdefMcp)
        return juce::Result::fail (operation + ": only the " + mapTitle (Protocol::usrdefMcp) + " map takes number series");

    // Must precede the sum below, where size() - 1 would wrap round for an empty list, and the
    // call of front().
    if (controls.empty())
        return juce::Result::fail (operation + ": there are no controls to fill");

    if (start < 0 || start > highestSeriesNumber)
        return juce::Result::fail (operation + ": the first number must lie in 0" + enDash + juce::String (highestSeriesNumber));

    if (step < 1)
        return juce::Result::fail (operation + ": the step must be 1 or more");

    // Worked out in long long because a large step times the count can exceed an int. Start 124,
    // step 1 and eight controls give 131, which is refused. Once this has passed, fillSeries can
    // count in plain int.
    const auto last = (long long) start + (long long) step * (long long) (controls.size() - 1);

    if (last > highestSeriesNumber)
        return juce::Result::fail (operation + ": " + typeName (copyAssignment (model, controls.front()).items[0].value_or (9))
                                   + " " + juce::String (start) + enDash + juce::String (last) + " would pass "
                                   + juce::String (highestSeriesNumber));

    return juce::Result::ok();
}

juce::Result fillSeries (OrvPlus& model, const std::vector<int>& controls, int start, int step)
{
    if (auto check = checkSeries (model, controls, start, step); check.failed())
        return check;

    // The first control's type and channel, as its lists show them, with a number of the series.
    auto copy = copyAssignment (model, controls.front());

    for (size_t i = 0; i < controls.size(); ++i)
    {
        // Set even if the first control showed no number. With start 36 and step 2, the third
        // control gets 36 + 2 × 2 = 40.
        copy.items[2] = start + step * (int) i;

        // One paste for each control, because the number differs each time. The first control is
        // among them, so it moves to `start` as well.
        if (auto pasted = pasteAssignment (model, copy, { controls[i] }, "Fill series"); pasted.failed())
            return pasted;
    }

    return juce::Result::ok();
}

juce::String seriesText (const OrvPlus& model, const std::vector<int>& controls, int start, int step)
{
    if (controls.empty())
        return {};

    const auto copy = copyAssignment (model, controls.front());
    return controlsTitle (controls) + ": " + copy.itemTexts[0] + " " + numbersText (start, step, (int) controls.size())
         + ", " + copy.itemTexts[1];
}

bool hasFactoryAssignment (const OrvPlus& model, int id)
{
    // An id that is no control counts as unchanged; this also keeps the 1-based id from giving an
    // index outside the tables.
    if (! isControlId (id))
        return true;

    const auto& tables = model.getTables();
    const auto index = (size_t) (id - 1);

    switch (model.getProtocol())
    {
        case Protocol::usrdefMcp:
            return tables.userMcpTable[index] == FactoryData::mcpTable()[index];

        case Protocol::usrdefHui:
        {
            // The HUI tables hold a function and an address for each control, and both must match.
            // The expected address is looked up from the factory function.
            const auto function = FactoryData::huiFunctionOf (id);
            return tables.userHuiFunction[index] == function
                && tables.userHuiAddress[index] == FactoryData::addressAt (FactoryData::huiAddressTable(), function);
        }

        case Protocol::mackie:
        case Protocol::logic:
        case Protocol::proTools:
        default:
            return true;
    }
}

juce::Result resetControl (OrvPlus& model, int id)
{
    if (auto editable = checkEditable (model, "Reset"); editable.failed())
        return editable;

    // The flag is true for a control shown in a jog mode other than 0, that is a jog key. It comes
    // from the id, not from the jog mode the session is in.
    model.resetControl (id, jogModeShowing (id) != 0);
    return juce::Result::ok();
}
