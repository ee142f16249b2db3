#pragma once

#include <juce_core/juce_core.h>

// Typing digits in an open list jumps to the item of that number, as in the lists of most
// desktop programs: every list item starts with its number ("60) C(4) ...", " 5) 0x05", "12"),
// and digits typed in quick succession make one number, so 6 then 0 reaches 60.
class ListTypeAhead
{
public:
    // Digits further apart than this start a new number.
    static constexpr juce::uint32 pauseMs = 1000;

    // The position of the item to highlight after `digit` was typed at `timeMs`; -1 when the
    // key is not a digit or no item has the number (the number typed so far then starts afresh
    // with this digit).
    int type (juce::juce_wchar digit, juce::uint32 timeMs, const juce::StringArray& items);

    void reset()    { digits.clear(); }

private:
    juce::String digits;
    juce::uint32 lastKeyMs = 0;
};

// The number an item starts with (blanks before it allowed); -1 when it starts with none.
int leadingNumber (const juce::String& item);

// The first item that starts with the number; -1 when none does.
int positionOfNumber (const juce::StringArray& items, int number);
