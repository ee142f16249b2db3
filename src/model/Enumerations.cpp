/*
 * Converts the mapping enumerations to key strings and display names and back, and answers
 * questions about protocol families and MIDI status nibbles. Formatting uses the enum value as an
 * index into a string list; parsing searches the same list and turns a miss into index 0. The
 * order of each list must therefore match its enum.
 */
#include "Enumerations.h"

namespace
{
    const char* const protocolKeys[] { "mackie", "logic", "pro-tools", "usrdef-mcp", "usrdef-hui" };
    // Both user-defined protocols share one name here; mapTitle tells them apart.
    const char* const protocolNames[] { "Mackie", "Logic Pro", "Pro Tools", "User Define", "User Define" };
    const char* const dawModeKeys[] { "midi-values", "steinberg", "samplitude", "live", "reaper", "studio-one",
                                      "reason", "sonar", "bitwig", "fl-studio", "digital-performer", "audition" };
    const char* const dawModeNames[] { "MIDI Message", "Steinberg", "Samplitude Pro", "Ableton Live", "Reaper",
                                       "Studio One", "Reason", "Sonar", "Bitwig", "FL Studio", "Digital Performer",
                                       "Adobe Audition" };
    const char* const controlKindKeys[] { "button", "knob", "jog-wheel", "fader" };
    const char* const messageTypeKeys[] { "note", "cc", "pitch" };

    // The size is deduced from the array, so the bounds check follows the list when entries are
    // added.
    template <size_t size>
    juce::String entryOrEmpty (const char* const (&list)[size], int index)
    {
        return index >= 0 && index < (int) size ? juce::String (list[index]) : juce::String();
    }

    // Returns the position of the first exact, case-sensitive match, or -1.
    template <size_t size>
    int indexOf (const char* const (&list)[size], const juce::String& key)
    {
        for (size_t i = 0; i < size; ++i)
            if (key == list[i])
                return (int) i;

        return -1;
    }
}

juce::String toKey (Protocol p)     { return entryOrEmpty (protocolKeys, (int) p); }
juce::String toKey (DawMode d)      { return entryOrEmpty (dawModeKeys, (int) d); }
juce::String toKey (ControlKind k)  { return entryOrEmpty (controlKindKeys, (int) k); }
juce::String toKey (MessageType t)  { return entryOrEmpty (messageTypeKeys, (int) t); }

juce::String displayName (Protocol p) { return entryOrEmpty (protocolNames, (int) p); }

juce::String mapTitle (Protocol p)
{
    switch (p)
    {
        case Protocol::usrdefMcp:  return "User Define (MCP)";
        case Protocol::usrdefHui:  return "User Define (HUI)";
        case Protocol::mackie:
        case Protocol::logic:
        case Protocol::proTools:
        // A value outside the enum also lands here and gives an empty title.
        default:                   return displayName (p);
    }
}
juce::String displayName (DawMode d)  { return entryOrEmpty (dawModeNames, (int) d); }

template <>
Protocol fromKey<Protocol> (const juce::String& key)
{
    // The -1 of a failed search is raised to 0, so an empty key or "Logic" with a capital gives
    // mackie, while " logic " is trimmed and found.
    return (Protocol) juce::jmax (0, indexOf (protocolKeys, key.trim()));
}

template <>
DawMode fromKey<DawMode> (const juce::String& key)
{
    return (DawMode) juce::jmax (0, indexOf (dawModeKeys, key.trim()));
}

template <>
ControlKind fromKey<ControlKind> (const juce::String& key)
{
    auto text = key.toLowerCase().trim();

    // The two aliases are accepted on reading only: toKey writes "knob" and "fader", so they do
    // not survive a round trip.
    if (text == "main-knob")
        return ControlKind::knob;

    if (text == "main-fader")
        return ControlKind::fader;

    return (ControlKind) juce::jmax (0, indexOf (controlKindKeys, text));
}

template <>
MessageType fromKey<MessageType> (const juce::String& key)
{
    // Without trimming, " cc" is not found and becomes note.
    return (MessageType) juce::jmax (0, indexOf (messageTypeKeys, key));
}

bool isHuiFamily (Protocol p)    { return p == Protocol::proTools || p == Protocol::usrdefHui; }
bool isUserDefined (Protocol p)  { return p == Protocol::usrdefMcp || p == Protocol::usrdefHui; }
// usrdefMcp is already 3 by its enum value; only usrdefHui, which is 4, has to be folded onto it.
int familyIndex (Protocol p)     { return p == Protocol::usrdefHui ? 3 : (int) p; }
int familyFlag (Protocol p)      { return isHuiFamily (p) ? 1 : 0; }

int statusNibble (MessageType t)
{
    auto index = (int) t;
    return index >= 0 && index < messageTypeCount ? messageTypeNibbles[index] : messageTypeNibbles[0];
}

// The position found doubles as the MessageType value, so messageTypeNibbles must keep the enum's
// order.
int messageTypeIndexOfNibble (int nibble)
{
    for (int i = 0; i < messageTypeCount; ++i)
        if (messageTypeNibbles[i] == nibble)
            return i;

    return -1;
}

// Nibble 11 is at index 1 and gives "cc"; nibble 0 is not listed and gives an empty string, not
// the note fallback that fromKey would use.
juce::String messageTypeKeyOfNibble (int nibble)
{
    auto index = messageTypeIndexOfNibble (nibble);
    return index < 0 ? juce::String() : toKey ((MessageType) index);
}
