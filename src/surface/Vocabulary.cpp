/*
 * Turns the numbers a control sends into display names by picking a table and reading it through
 * entry, which does the bounds check for all of them. The note, pitch bend, pan and fader tables
 * are built here, each on first use, and kept for the rest of the run. The controller, Mackie
 * layout and HUI function names come from VocabularyTables. Which table applies depends on the
 * protocol, the DAW mode or the control kind, and for HUI jog controls also on the jog mode.
 */
#include "Vocabulary.h"
#include "VocabularyTables.h"

using namespace VocabularyTables;

namespace
{
    template <typename Table>
    juce::String entry (const Table& table, int index)
    {
        // The sign is tested before the cast to size_t, since a negative index would otherwise
        // turn into a huge one.
        return index >= 0 && index < (int) table.size() ? juce::String (table[(size_t) index]) : juce::String();
    }

    const McpNames& noteNames()
    {
        // A function-local static runs the lambda once, on the first call, and later calls return
        // a reference to the same table.
        static const auto names = []
        {
            const char* const pitchClasses[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
            McpNames t;

            for (int n = 0; n < mcpEntryCount; ++n)
            {
                // The remainder picks the pitch class and the quotient less one the octave: note
                // 61 gives 61 % 12 = 1 and 61 / 12 - 1 = 4, so "C#(4)". Note 60 becomes " C(4)"
                // and note 0 " C(-1)".
                const juce::String pitchClass (pitchClasses[n % 12]);

                // One-letter names get a leading blank so that the octaves line up in the lists.
                t[(size_t) n] = (pitchClass.length() == 1 ? " " : "") + pitchClass
                                + "(" + juce::String (n / 12 - 1) + ")";
            }

            return t;
        }();

        return names;
    }

    // Every pitch bend has the same name; a constant table, so that every program that names
    // messages (the editor, the command-line tool) shows it without a start-up step.
    const McpNames& pitchBendNames()
    {
        static const auto names = []
        {
            McpNames t;
            t.fill ("---");
            return t;
        }();

        return names;
    }

    const std::array<juce::String, 8>& panNames()
    {
        static const auto names = []
        {
            std::array<juce::String, 8> t;

            // Indexes count from 0 but names from 1, so index 0 reads "Pan.1" and index 7 "Pan.8".
            for (size_t i = 0; i < t.size(); ++i)
                t[i] = "Pan." + juce::String (i + 1);

            return t;
        }();

        return names;
    }

    // Entries 0-8 name the fader addresses of zone 0x20, 9-16 those of zone 0x40; 17 stays empty.
    const std::array<juce::String, 18>& huiFaderNames()
    {
        static const auto names = []
        {
            std::array<juce::String, 18> t;

            for (size_t i = 0; i < 8; ++i)
            {
                t[i] = "Vol." + juce::String (i + 1);
                // The offset is 9 rather than 8 because slot 8 is taken by the master volume;
                // index 9 is therefore "Pan.1".
                t[i + 9] = "Pan." + juce::String (i + 1);
            }

            t[8] = "Vol.M";
            return t;
        }();

        return names;
    }

    // The order differs from the HUI table, so the two cannot be swapped: here the pans follow the
    // eight volumes directly and the master comes after them. Index 8 is "Pan.1" here but "Vol.M"
    // there.
    const std::array<juce::String, 18>& logicFaderNames()
    {
        static const auto names = []
        {
            std::array<juce::String, 18> t;

            for (size_t i = 0; i < 8; ++i)
            {
                t[i] = "Vol." + juce::String (i + 1);
                t[i + 8] = "Pan." + juce::String (i + 1);
            }

            t[16] = "Vol.M";
            t[17] = "Tape Tspt";
            return t;
        }();

        return names;
    }

    // With a single entry, only index 0 has a name.
    const std::array<juce::String, 1> huiJogNames { "Tape Trspt" };
}

juce::String noteName (int note)          { return entry (noteNames(), note); }
juce::String controllerName (int number)  { return entry (controllerNames(), number); }

juce::String pitchBendName (int value)
{
    return entry (pitchBendNames(), value);
}

juce::String functionName (Protocol p, int note)
{
    return entry (mcpFunctionNames (p == Protocol::logic ? McpLayout::logic : McpLayout::mackie), note);
}

juce::String dawFunctionName (DawMode d, int note)
{
    switch (d)
    {
        case DawMode::midiValues:        return noteName (note);
        // These three modes share the plain Mackie layout, the one functionName uses for protocols
        // other than logic.
        case DawMode::steinberg:
        case DawMode::flStudio:
        case DawMode::digitalPerformer:  return entry (mcpFunctionNames (McpLayout::mackie), note);
        case DawMode::samplitude:        return entry (mcpFunctionNames (McpLayout::samplitude), note);
        case DawMode::live:              return entry (mcpFunctionNames (McpLayout::live), note);
        case DawMode::reaper:            return entry (mcpFunctionNames (McpLayout::reaper), note);
        case DawMode::studioOne:         return entry (mcpFunctionNames (McpLayout::studioOne), note);
        case DawMode::reason:            return entry (mcpFunctionNames (McpLayout::reason), note);
        case DawMode::sonar:             return entry (mcpFunctionNames (McpLayout::sonar), note);
        case DawMode::bitwig:            return entry (mcpFunctionNames (McpLayout::bitwig), note);
        case DawMode::audition:          return entry (mcpFunctionNames (McpLayout::audition), note);
        // A mode without a case above gets the empty text, not a fallback layout.
        default:                         return {};
    }
}

juce::String huiFunctionName (ControlKind k, int index, int jogMode)
{
    switch (k)
    {
        case ControlKind::knob:      return entry (panNames(), index);
        case ControlKind::fader:     return entry (huiFaderNames(), index);
        // The jog mode decides how the index is read: index 5 is looked up in the full function
        // list in mode 1, but gives the empty text in mode 0.
        case ControlKind::jogWheel:  return jogMode != 0 ? entry (huiFunctionNames(), index) : entry (huiJogNames, index);
        case ControlKind::button:
        default:                     return entry (huiFunctionNames(), index);
    }
}

juce::String logicNoteLabel (ControlKind k, int note)
{
    switch (k)
    {
        case ControlKind::button:
        case ControlKind::jogWheel:  return entry (mcpFunctionNames (McpLayout::logic), note);
        // Only notes 0-7 have a pan name, so a knob with a higher note gets the empty text.
        case ControlKind::knob:      return entry (panNames(), note);
        // The note is used directly as the table index: 16 gives "Vol.M" and 17 "Tape Tspt".
        case ControlKind::fader:     return entry (logicFaderNames(), note);
        default:                     return {};
    }
}
