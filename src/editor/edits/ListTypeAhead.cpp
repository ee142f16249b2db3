#include "ListTypeAhead.h"

int leadingNumber (const juce::String& item)
{
    const auto text = item.trimStart();
    const auto digits = text.initialSectionContainingOnly ("0123456789");

    // Longer digit runs than any list holds are no number of an item.
    return digits.isEmpty() || digits.length() > 6 ? -1 : digits.getIntValue();
}

int positionOfNumber (const juce::StringArray& items, int number)
{
    for (int i = 0; i < items.size(); ++i)
        if (leadingNumber (items[i]) == number)
            return i;

    return -1;
}

int ListTypeAhead::type (juce::juce_wchar digit, juce::uint32 timeMs, const juce::StringArray& items)
{
    if (digit < '0' || digit > '9')
        return -1;

    if (timeMs - lastKeyMs > pauseMs || digits.length() >= 6)
        digits.clear();

    lastKeyMs = timeMs;
    digits << juce::String::charToString (digit);

    if (const auto position = positionOfNumber (items, digits.getIntValue()); position >= 0)
        return position;

    // 61 then 2 names no item: the 2 starts a new number.
    digits = juce::String::charToString (digit);
    return positionOfNumber (items, digits.getIntValue());
}
