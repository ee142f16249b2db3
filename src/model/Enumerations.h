#pragma once

#include <juce_core/juce_core.h>

// The enumerations of the mapping tree. They are stored in the tree as key strings and parsed
// leniently: an unrecognised key gives the first value of its enumeration.

enum class Protocol { mackie = 0, logic, proTools, usrdefMcp, usrdefHui };
enum class DawMode
{
    midiValues = 0, steinberg, samplitude, live, reaper, studioOne,
    reason, sonar, bitwig, flStudio, digitalPerformer, audition
};
enum class ControlKind { button = 0, knob, jogWheel, fader };
enum class MessageType { note = 0, cc, pitch };

constexpr int protocolCount = 5;
constexpr int dawModeCount = 12;

// Formatting indexes a fixed list; a value outside the list gives the empty string.
juce::String toKey (Protocol);
juce::String toKey (DawMode);
juce::String toKey (ControlKind);
juce::String toKey (MessageType);

juce::String displayName (Protocol);
// A map's name as the user knows it from the choosers: "Mackie", ..., "User Define (HUI)".
juce::String mapTitle (Protocol);
juce::String displayName (DawMode);   // as the DAW-reference chooser names it

// Parsing rules differ on purpose, per enumeration:
//   Protocol, DawMode: trimmed, compared exactly.
//   ControlKind: lower-cased, trimmed; "main-knob" and "main-fader" are accepted too.
//   MessageType: compared exactly, no trimming.
template <typename Enum> Enum fromKey (const juce::String& key);
template <> Protocol fromKey<Protocol> (const juce::String&);
template <> DawMode fromKey<DawMode> (const juce::String&);
template <> ControlKind fromKey<ControlKind> (const juce::String&);
template <> MessageType fromKey<MessageType> (const juce::String&);

bool isHuiFamily (Protocol);
bool isUserDefined (Protocol);
int familyIndex (Protocol);     // mackie 0, logic 1, pro-tools 2, both user-defined 3
int familyFlag (Protocol);      // 1 for the HUI family, else 0

// MIDI status nibbles of the message types, in list order (the high half of a status byte, as a
// record of the working tables holds it in its first byte).
inline constexpr int messageTypeNibbles[] { 9, 11, 14 };   // note, cc, pitch
constexpr int messageTypeCount = 3;

int statusNibble (MessageType);                     // the note's for a value outside the list
int messageTypeIndexOfNibble (int nibble);          // position in messageTypeNibbles, -1 when absent
juce::String messageTypeKeyOfNibble (int nibble);   // empty for an unlisted nibble
