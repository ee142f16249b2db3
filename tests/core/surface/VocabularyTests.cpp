/*
 * Checks the names given to notes, controllers, pitch bend values and surface controls, calling
 * the naming functions directly with plain numbers and enum values. The table tests hand pairs of
 * actual and expected text to one shared helper; the last two tests loop over ranges instead,
 * checking lengths and the regular channel strips. Where -1 or 128 is looked up in a table, the
 * expected answer is empty text, so a lookup just outside 0 to 127 has to be harmless. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>
#include "surface/Vocabulary.h"

namespace
{
    // The lookup runs while the table is being built, so every call of a table has finished before
    // its first comparison. Expected texts are plain ASCII literals, as juce::String takes a const
    // char* to be ASCII.
    struct TextCase { juce::String actual; const char* expected; };

    // EXPECT_EQ lets the rows after a mismatch still be compared. The failure is reported at the
    // line in this helper, not at the table that holds the row.
    void expectAll (std::initializer_list<TextCase> cases)
    {
        int row = 0;

        for (const auto& c : cases)
            EXPECT_EQ (c.actual, juce::String (c.expected)) << "row " << row++;
    }

    TEST (Vocabulary, NoteAndControllerNames)
    {
        // The octave is the note divided by 12, less one: 60 / 12 - 1 = 4, and 127 gives octave 9
        // with remainder 7, a G. Naturals carry a leading blank that makes them as wide as the
        // sharps. Controllers 3 and 119 show dashes, which keeps a number without a name apart
        // from one out of range, which is empty.
        expectAll ({
            { noteName (0), " C(-1)" }, { noteName (1), "C#(-1)" }, { noteName (50), " D(3)" },
            { noteName (60), " C(4)" }, { noteName (61), "C#(4)" }, { noteName (127), " G(9)" },
            { noteName (128), "" }, { noteName (-1), "" },
            { controllerName (0), "Bank MSB*(GS)" }, { controllerName (3), "--" },
            { controllerName (65), "Portamento(Gs)" }, { controllerName (98), "Non-RPN*Param LSB(GS)" },
            { controllerName (121), "Reset All Contorllers(GM)" }, { controllerName (127), "Poly Mode On" },
            { controllerName (119), "--" }, { controllerName (128), "" }, { controllerName (-1), "" },
        });
    }

    // No start-up step: a program that never ran the editor's start-up names them too.
    TEST (Vocabulary, PitchBendNamesWithoutAnyStartUp)
    {
        // Both ends of the range give dashes, and the numbers just beyond them give empty text.
        expectAll ({ { pitchBendName (0), "---" }, { pitchBendName (127), "---" },
                     { pitchBendName (128), "" }, { pitchBendName (-1), "" } });
    }

    TEST (Vocabulary, MackieFunctionNamesOfTheLayouts)
    {
        // One number can read differently in each layout, down to a blank: 52 is "Name/Value" in
        // one and "Name/ Value" in another. The midiValues mode falls back to note names, so 94 is
        // A#(6), from 94 / 12 - 1 = 6 and remainder 10. Empty text also stands for a number in
        // range that a mode leaves unnamed, such as 115 for steinberg, and for a mode value of 12.
        expectAll ({
            { functionName (Protocol::usrdefMcp, 52), "Name/Value" },
            { functionName (Protocol::logic, 52), "Name/ Value" },
            { functionName (Protocol::mackie, 0), "Rec.1" },
            { functionName (Protocol::logic, 39), "Mon.8" },
            { functionName (Protocol::mackie, 42), "Pan" },
            { functionName (Protocol::logic, 42), "Pan/ Surrnd" },
            { functionName (Protocol::mackie, 128), "" },

            { dawFunctionName (DawMode::midiValues, 94), "A#(6)" },
            { dawFunctionName (DawMode::steinberg, 94), "Play" },
            { dawFunctionName (DawMode::flStudio, 113), "SMPTE LED" },
            { dawFunctionName (DawMode::digitalPerformer, 62), "1" },
            { dawFunctionName (DawMode::live, 40), "I/O" },
            { dawFunctionName (DawMode::live, 75), "Track / Clip" },
            { dawFunctionName (DawMode::reaper, 40), "" },
            { dawFunctionName (DawMode::samplitude, 41), "AuxSend" },
            { dawFunctionName (DawMode::reason, 77), "AUTOMATION:TOUCH" },
            { dawFunctionName (DawMode::reason, 3), "REC.4" },
            { dawFunctionName (DawMode::sonar, 39), "Mon8" },
            { dawFunctionName (DawMode::sonar, 27), "SEL.4" },
            { dawFunctionName (DawMode::studioOne, 95), "Record/AddMark" },
            { dawFunctionName (DawMode::audition, 88), "Prev" },
            { dawFunctionName (DawMode::audition, 48), "" },
            { dawFunctionName (DawMode::bitwig, 53), "Tempo/Ticks" },
            { dawFunctionName (DawMode::steinberg, 112), "Touch.M" },
            { dawFunctionName (DawMode::steinberg, 115), "" },
            { dawFunctionName (DawMode::steinberg, 128), "" },
            { dawFunctionName ((DawMode) 12, 94), "" },
        });
    }

    TEST (Vocabulary, TextsThatATableCannotShow)
    {
        // The blank in front is part of the name, so trimming the texts would fail here.
        EXPECT_EQ (dawFunctionName (DawMode::bitwig, 62), " Note Editor");
        EXPECT_EQ (dawFunctionName (DawMode::bitwig, 63), " Auto Editor");
        EXPECT_EQ (dawFunctionName (DawMode::studioOne, 102), ">/||");
    }

    TEST (Vocabulary, HuiNamesDependOnKindAndJogMode)
    {
        // The same number means different things by kind and protocol. For HUI, fader 8 is the
        // master volume and the pans start at 9; for Logic the pans start at 8 and the master is
        // 16. The jog wheel answers to number 0 in jog mode 0, while in mode 3 number 57 reads as
        // button 57 does, "Edit". An unknown kind still gives "Rec.1" for HUI number 6, but empty
        // text for Logic.
        expectAll ({
            { huiFunctionName (ControlKind::jogWheel, 0, 0), "Tape Trspt" },
            { huiFunctionName (ControlKind::jogWheel, 0, 1), "" },
            { huiFunctionName (ControlKind::jogWheel, 1, 0), "" },
            { huiFunctionName (ControlKind::jogWheel, 57, 3), "Edit" },
            { huiFunctionName (ControlKind::fader, 8, 0), "Vol.M" },
            { huiFunctionName (ControlKind::fader, 9, 0), "Pan.1" },
            { huiFunctionName (ControlKind::fader, 17, 0), "" },
            { huiFunctionName (ControlKind::knob, 3, 0), "Pan.4" },
            { huiFunctionName (ControlKind::knob, 8, 0), "" },
            { huiFunctionName (ControlKind::button, 0, 0), "" },
            { huiFunctionName (ControlKind::button, 50, 0), "Shift /Add" },
            { huiFunctionName (ControlKind::button, 57, 0), "Edit" },
            { huiFunctionName (ControlKind::button, 111, 0), "Esc/ Cancel" },
            { huiFunctionName (ControlKind::button, 114, 0), "Compare" },
            { huiFunctionName (ControlKind::button, 115, 0), "" },
            { huiFunctionName (ControlKind::button, -1, 0), "" },
            { huiFunctionName ((ControlKind) 9, 6, 0), "Rec.1" },

            { logicNoteLabel (ControlKind::fader, 17), "Tape Tspt" },
            { logicNoteLabel (ControlKind::fader, 16), "Vol.M" },
            { logicNoteLabel (ControlKind::fader, 8), "Pan.1" },
            { logicNoteLabel (ControlKind::knob, 7), "Pan.8" },
            { logicNoteLabel (ControlKind::knob, 8), "" },
            { logicNoteLabel (ControlKind::button, 50), "Flip" },
            { logicNoteLabel (ControlKind::jogWheel, 77), "Touch" },
            { logicNoteLabel (ControlKind::button, 128), "" },
            { logicNoteLabel ((ControlKind) 9, 50), "" },
        });
    }

    // The buttons and list items are sized for these lengths.
    TEST (Vocabulary, NamesFitTheirFields)
    {
        // Starts at -1 and ends at 128, so one number beyond each end is looked up as well.
        for (int n = -1; n <= 128; ++n)
        {
            for (int d = 0; d < dawModeCount; ++d)
                EXPECT_LE (dawFunctionName ((DawMode) d, n).length(), 39) << d << "/" << n;

            EXPECT_LE (functionName (Protocol::logic, n).length(), 39) << n;
            EXPECT_LE (controllerName (n).length(), 39) << n;

            // HUI names have the tighter limit, 18 characters against 39.
            for (int k = 0; k < 4; ++k)
                EXPECT_LE (huiFunctionName ((ControlKind) k, n, 1).length(), 18) << k << "/" << n;
        }
    }

    // The channel strips: five rows of eight, named by the Mackie style or the style of the others.
    TEST (Vocabulary, ChannelStripNames)
    {
        // The two styles differ in more than case: the fifth Mackie word ends in a dot and the
        // other does not. Note 39 is row 39 / 8 = 4, channel 39 % 8 + 1 = 8, so it reads "Mon.8"
        // here and "Mon8" there.
        const char* mackieWords[] { "Rec.", "Solo.", "Mute.", "Sel.", "Mon." };
        const char* otherWords[] { "REC.", "SOLO.", "MUTE.", "SEL.", "Mon" };

        for (int note = 0; note < 40; ++note)
        {
            const auto channel = juce::String (note % 8 + 1);
            EXPECT_EQ (functionName (Protocol::mackie, note), mackieWords[note / 8] + channel);
            EXPECT_EQ (functionName (Protocol::logic, note), mackieWords[note / 8] + channel);

            // Only modes whose first 40 notes all follow the second style belong in this list;
            // midiValues, for one, gives note names.
            for (auto d : { DawMode::live, DawMode::samplitude, DawMode::reaper, DawMode::studioOne,
                            DawMode::reason, DawMode::sonar, DawMode::bitwig, DawMode::audition })
                EXPECT_EQ (dawFunctionName (d, note), otherWords[note / 8] + channel) << (int) d << "/" << note;
        }
    }
}
